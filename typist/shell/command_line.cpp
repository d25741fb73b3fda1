/*
 * Turns the program's arguments into a CommandLine: options to run with, or a text to print and a
 * status to return. CommandLine_Parse looks each argument up in kOptionRows and calls that row's
 * apply function, which checks the value and stores it in the options; HelpText walks the same
 * table, so a new row is both parsed and listed. The first problem ends the parsing with a usage
 * error. CommandLine_Language scans the arguments by itself and reports no problem, so it does not
 * depend on a parse having been done.
 */
#include "shell/command_line.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lang/translate.h"
#include "screens/ui_text.h"

#ifndef TYPIST_VERSION
// A build that defines this must give a quoted string, since it is appended to a std::string.
#define TYPIST_VERSION "unknown"
#endif

namespace {
constexpr const char* kProgram = "typist";
// The help's options are named in a column this many characters wide.
constexpr size_t kHelpNameColumn = 19;

bool ApplyHelp(TypistOptions& options, const char* /*value*/, std::string& /*problem*/) {
    options.help = true;
    return true;
}

bool ApplyVersion(TypistOptions& options, const char* /*value*/, std::string& /*problem*/) {
    options.version = true;
    return true;
}

bool ApplyFullscreen(TypistOptions& options, const char* /*value*/, std::string& /*problem*/) {
    options.fullscreen = true;
    return true;
}

// A file the game will read, opened here, so that a name that cannot be read
// is reported before any window opens. A folder opens like a file but reads
// nothing, so its kind is asked; reading a byte to find out would take one
// from a pipe. text: the file is a text to type, not a word list.
bool Readable(const char* value, bool text, std::string& problem) {
    struct stat info {};
    // A stat that fails is not reported here: the name goes on to fopen, whose failure gives the
    // general message.
    if (stat(value, &info) == 0 && S_ISDIR(info.st_mode)) {
        problem =
            text ? formatText(Tr("cannot read the text '%s': it is a folder, not a file"), value)
                 : formatText(Tr("cannot read the word list '%s': it is a folder, not a file"),
                              value);
        return false;
    }
    std::FILE* file = std::fopen(value, "rb");
    if (file == nullptr) {
        problem = text ? formatText(Tr("cannot read the text '%s'"), value)
                       : formatText(Tr("cannot read the word list '%s'"), value);
        return false;
    }
    std::fclose(file);
    return true;
}

bool ApplyWords(TypistOptions& options, const char* value, std::string& problem) {
    if (!Readable(value, false, problem)) {
        return false;
    }
    options.wordsFile = value;
    options.wordsGiven = true;
    return true;
}

bool ApplyText(TypistOptions& options, const char* value, std::string& problem) {
    if (!Readable(value, true, problem)) {
        return false;
    }
    options.textFile = value;
    return true;
}

bool ApplySpeed(TypistOptions& options, const char* value, std::string& problem) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an error left by an
    // earlier call would reject a good value.
    errno = 0;
    const long speed = std::strtol(value, &end, 10);
    // "12px" fails because end stops at the p. The range is checked while the number is still a
    // long, before it is narrowed to int. Leading blanks and a plus sign pass, as strtol accepts
    // them.
    if (*value == '\0' || *end != '\0' || errno != 0 || speed < 1 || speed > kMaxSpeed) {
        problem = formatText(Tr("--speed wants a whole number of pixels from 1 to %d, not '%s'"),
                             kMaxSpeed, value);
        return false;
    }
    options.speed = static_cast<int>(speed);
    options.speedGiven = true;
    return true;
}

// One option. Columns: its name, the name of its value (null for an option
// that takes none), the help line, and what it does to the options (given
// the value; false with a reason when the value is unusable).
struct OptionRow {
    const char* name;
    const char* valueName;
    const char* help;
    bool (*apply)(TypistOptions& options, const char* value, std::string& problem);
};

bool ApplyLanguage(TypistOptions& options, const char* value, std::string& problem) {
    if (!CommandLine_IsLanguageCode(value)) {
        problem = formatText(Tr("bad language '%s': a code such as de, fr or pt_BR"), value);
        return false;
    }
    options.language = value;
    return true;
}

bool ApplyMultisample(TypistOptions& options, const char* value, std::string& problem) {
    const MultisampleDriver anyDriver{false, "", kWindowNotMade};
    // Only understood is read from the decision; the rest is dropped, and the options keep the
    // value as it was typed.
    if (!Multisample_Decide(value, anyDriver).understood) {
        problem = formatText(
            Tr("bad value '%s' for --multisample: auto, off or a sample count from 0 to 64"),
            value);
        return false;
    }
    options.multisample = value;
    return true;
}

// The null or non-null value name decides whether CommandLine_Parse takes a value for the option,
// so it must agree with what the apply function expects. The texts are stored untranslated and go
// through Tr where they are shown.
const OptionRow kOptionRows[] = {
    {"--help", nullptr, TR_NOOP("show this help and exit"), ApplyHelp},
    {"--version", nullptr, TR_NOOP("show the version and exit"), ApplyVersion},
    {"--fullscreen", nullptr, TR_NOOP("start in full screen (F11 or Alt+Enter switches back)"),
     ApplyFullscreen},
    {"--words", TR_NOOP("FILE"),
     TR_NOOP("draw the words from FILE, one a line, for this run (default: the list chosen on the "
             "options screen, else words)"),
     ApplyWords},
    {"--text", TR_NOOP("FILE"),
     TR_NOOP("type the words of the text in FILE in order, going on where the last game left it"),
     ApplyText},
    {"--speed", TR_NOOP("PIXELS"),
     TR_NOOP("how far a word moves each frame, 1 to 800, for this run only (default: the pace "
             "chosen on the menu)"),
     ApplySpeed},
    {"--multisample", TR_NOOP("VALUE"),
     TR_NOOP("multisample the window: auto (none on a software renderer), off, or a count"),
     ApplyMultisample},
    {"--language", TR_NOOP("CODE"),
     TR_NOOP("play in the language CODE (de, fr, es, ru, pt_BR, en, or auto for the system's), and "
             "remember it"),
     ApplyLanguage},
};

// Names must match in full, so "--full" does not find "--fullscreen". The pointer leads into the
// constant table and stays valid.
const OptionRow* FindRow(const std::string& name) {
    for (const OptionRow& row : kOptionRows) {
        if (name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

std::string HelpText() {
    std::string text = formatText(Tr("Usage: %s [OPTION]...\n"), kProgram);
    text += Tr("Zindle!: type the words before they slide out of the window.\n");
    text += "\n";
    for (const OptionRow& row : kOptionRows) {
        std::string left = row.name;
        if (row.valueName != nullptr) {
            left += std::string(" ") + Tr(row.valueName);
        }
        text += "  " + paddedText(left, kHelpNameColumn) + Tr(row.help) + "\n";
    }
    text += "\n";
    text +=
        Tr("Keys: Enter leaves the menu, Left and Right pick the pace there, letters type\n"
           "the word, Escape ends a game and shows its results (Enter plays again, Escape\n"
           "quits), the close box quits (on the menu Escape or the close box starts the\n"
           "game), F11 or Alt+Enter switches full screen. On the menu and the results M\n"
           "mutes the sound, - and + step its volume and K picks the key sounds (all,\n"
           "errors only, none). O on the menu (or a click on \"O: options\") opens the\n"
           "options: full screen, the sound, and the word list (the built-in one or one\n"
           "installed in /usr/share/dict); they are kept in settings.txt beside the\n"
           "results. The mouse chooses and clicks on the menus. The game logs to standard\n"
           "output.\n");
    return text;
}

// Starts from a fresh CommandLine, so options applied before the bad one are dropped with the
// unfinished result.
CommandLine UsageError(const std::string& problem) {
    CommandLine result;
    result.run = false;
    result.status = kStatusUsage;
    result.error = std::string(kProgram) + ": " + problem + "\n" +
                   formatText(Tr("Try '%s --help' for more information.\n"), kProgram);
    return result;
}
}  // namespace

CommandLine CommandLine_Parse(int argc, const char* const* argv) {
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // "--name=value" and "--name value" are the same.
        const size_t equals = argument.find('=');
        // Without an equals sign the position is npos and substr gives the whole argument. Only
        // the first sign splits, so "--words=a=b" has the value "a=b".
        const std::string name = argument.substr(0, equals);
        // rfind from position 0 can match only at the start, so this asks for a leading "--". "-h"
        // therefore ends as an unknown option and "foo" as an unexpected argument.
        const OptionRow* row = argument.rfind("--", 0) == 0 ? FindRow(name) : nullptr;
        if (row == nullptr) {
            return UsageError(formatText(argument.rfind('-', 0) == 0
                                             ? Tr("unknown option '%s'")
                                             : Tr("unexpected argument '%s'"),
                                         argument.c_str()));
        }
        std::string value;
        if (row->valueName == nullptr) {
            if (equals != std::string::npos) {
                return UsageError(formatText(Tr("option '%s' takes no value"), name.c_str()));
            }
        } else if (equals != std::string::npos) {
            // "--words=" gives an empty value, which the apply function judges; the next argument
            // is not taken in its place.
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc) {
            // Takes the next argument whatever it looks like, even with leading dashes, and steps
            // over it so that the loop does not read it as an option.
            value = argv[++i];
        } else {
            return UsageError(
                formatText(Tr("option '%s' needs a value %s"), name.c_str(), Tr(row->valueName)));
        }
        std::string problem;
        // The pointer is good only for this pass of the loop, so an apply function must not keep
        // it. A repeated option is applied again: "--speed 5 --speed 9" leaves 9.
        if (!row->apply(result.options, value.c_str(), problem)) {
            return UsageError(problem);
        }
    }
    // Looked at only after every argument has passed, so "--help --bogus" is a usage error. When
    // both are given, help wins over the version.
    if (result.options.help) {
        result.run = false;
        result.output = HelpText();
    } else if (result.options.version) {
        result.run = false;
        result.output = std::string(kProgram) + " " + TYPIST_VERSION + "\n";
    }
    return result;
}

// Checks the form only, not whether the game has that language: two or three letters, then if
// wanted _ or - and two to four letters or digits. "pt_BR" leaves a region of 5 - 2 - 1 = 2 and
// passes, as does "es-419"; "english", "de_" and "de_DE.UTF-8" fail.
bool CommandLine_IsLanguageCode(const std::string& code) {
    if (code == kLanguageAuto) {
        return true;
    }
    const auto letters = [&code](size_t from, size_t to, bool digits) {
        for (size_t i = from; i < to; ++i) {
            const char c = code[i];
            // Compared with ASCII ranges rather than isalpha, so the answer does not change with
            // the locale and bytes of accented letters fail.
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            if (!letter && !(digits && c >= '0' && c <= '9')) {
                return false;
            }
        }
        return true;
    };
    const size_t cut = code.find_first_of("_-");
    const size_t language = cut == std::string::npos ? code.size() : cut;
    if (language < 2 || language > 3 || !letters(0, language, false)) {
        return false;
    }
    if (cut == std::string::npos) {
        return true;
    }
    const size_t region = code.size() - cut - 1;
    return region >= 2 && region <= 4 && letters(cut + 1, code.size(), true);
}

std::string CommandLine_Language(int argc, const char* const* argv) {
    std::string found;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        std::string value;
        if (argument.rfind("--language=", 0) == 0) {
            value = argument.substr(std::strlen("--language="));
        } else if (argument == "--language" && i + 1 < argc) {
            value = argv[++i];
        } else {
            continue;
        }
        // The last one counts, as in CommandLine_Parse, and a bad code clears an earlier good one:
        // "--language de --language x" gives an empty string. A final "--language" without a value
        // is passed over here, while CommandLine_Parse reports it.
        found = CommandLine_IsLanguageCode(value) ? value : "";
    }
    return found;
}

std::string CommandLine_PageProblem(const std::string& problem) {
    return formatText(Tr("This page's address is not right: %s"), problem.c_str());
}

int CommandLine_Report(const CommandLine& commandLine) {
    // Both texts are written without asking which is set, as fputs writes nothing for an empty
    // one. Help and version go to standard output, where they can be piped, and problems to
    // standard error.
    std::fputs(commandLine.output.c_str(), stdout);
    std::fputs(commandLine.error.c_str(), stderr);
    return commandLine.status;
}
