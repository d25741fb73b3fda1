#include "shell/command_line.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#ifndef TYPIST_VERSION
#define TYPIST_VERSION "unknown"
#endif

namespace {
constexpr const char* kProgram = "typist";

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
// from a pipe. what: "the word list", "the text".
bool Readable(const char* value, const char* what, std::string& problem) {
    struct stat info {};
    if (stat(value, &info) == 0 && S_ISDIR(info.st_mode)) {
        problem =
            std::string("cannot read ") + what + " '" + value + "': it is a folder, not a file";
        return false;
    }
    std::FILE* file = std::fopen(value, "rb");
    if (file == nullptr) {
        problem = std::string("cannot read ") + what + " '" + value + "'";
        return false;
    }
    std::fclose(file);
    return true;
}

bool ApplyWords(TypistOptions& options, const char* value, std::string& problem) {
    if (!Readable(value, "the word list", problem)) {
        return false;
    }
    options.wordsFile = value;
    options.wordsGiven = true;
    return true;
}

bool ApplyText(TypistOptions& options, const char* value, std::string& problem) {
    if (!Readable(value, "the text", problem)) {
        return false;
    }
    options.textFile = value;
    return true;
}

bool ApplySpeed(TypistOptions& options, const char* value, std::string& problem) {
    char* end = nullptr;
    errno = 0;
    const long speed = std::strtol(value, &end, 10);
    if (*value == '\0' || *end != '\0' || errno != 0 || speed < 1 || speed > kMaxSpeed) {
        problem = std::string("--speed wants a whole number of pixels from 1 to ") +
                  std::to_string(kMaxSpeed) + ", not '" + value + "'";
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

bool ApplyMultisample(TypistOptions& options, const char* value, std::string& problem) {
    const MultisampleDriver anyDriver{false, "", kWindowNotMade};
    if (!Multisample_Decide(value, anyDriver).understood) {
        problem = std::string("bad value '") + value +
                  "' for --multisample: auto, off or a sample count from 0 to 64";
        return false;
    }
    options.multisample = value;
    return true;
}

const OptionRow kOptionRows[] = {
    {"--help", nullptr, "show this help and exit", ApplyHelp},
    {"--version", nullptr, "show the version and exit", ApplyVersion},
    {"--fullscreen", nullptr, "start in full screen (F11 or Alt+Enter switches back)",
     ApplyFullscreen},
    {"--words", "FILE",
     "draw the words from FILE, one a line, for this run (default: the list chosen on the "
     "options screen, else words)",
     ApplyWords},
    {"--text", "FILE",
     "type the words of the text in FILE in order, going on where the last game left it",
     ApplyText},
    {"--speed", "PIXELS",
     "how far a word moves each frame, 1 to 800, for this run only (default: the pace "
     "chosen on the menu)",
     ApplySpeed},
    {"--multisample", "VALUE",
     "multisample the window: auto (none on a software renderer), off, or a count",
     ApplyMultisample},
};

const OptionRow* FindRow(const std::string& name) {
    for (const OptionRow& row : kOptionRows) {
        if (name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

std::string HelpText() {
    std::string text = std::string("Usage: ") + kProgram +
                       " [OPTION]...\n"
                       "Zindle!: type the words before they slide out of the window.\n\n";
    for (const OptionRow& row : kOptionRows) {
        std::string left = row.name;
        if (row.valueName != nullptr) {
            left += std::string(" ") + row.valueName;
        }
        char line[160];
        std::snprintf(line, sizeof line, "  %-18s %s\n", left.c_str(), row.help);
        text += line;
    }
    text +=
        "\nKeys: Enter leaves the menu, Left and Right pick the pace there, letters type\n"
        "the word, Escape ends a game and shows its results (Enter plays again, Escape\n"
        "quits), the close box quits (on the menu Escape or the close box starts the\n"
        "game), F11 or Alt+Enter switches full screen. On the menu and the results M\n"
        "mutes the sound, - and + step its volume and K picks the key sounds (all,\n"
        "errors only, none). O on the menu (or a click on \"O: options\") opens the\n"
        "options: full screen, the sound, and the word list (the built-in one or one\n"
        "installed in /usr/share/dict); they are kept in settings.txt beside the\n"
        "results. The mouse chooses and clicks on the menus. The game logs to standard\n"
        "output.\n";
    return text;
}

CommandLine UsageError(const std::string& problem) {
    CommandLine result;
    result.run = false;
    result.status = kStatusUsage;
    result.error = std::string(kProgram) + ": " + problem + "\nTry '" + kProgram +
                   " --help' for more information.\n";
    return result;
}
}  // namespace

CommandLine CommandLine_Parse(int argc, const char* const* argv) {
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // "--name=value" and "--name value" are the same.
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const OptionRow* row = argument.rfind("--", 0) == 0 ? FindRow(name) : nullptr;
        if (row == nullptr) {
            return UsageError(argument.rfind('-', 0) == 0
                                  ? "unknown option '" + argument + "'"
                                  : "unexpected argument '" + argument + "'");
        }
        std::string value;
        if (row->valueName == nullptr) {
            if (equals != std::string::npos) {
                return UsageError("option '" + name + "' takes no value");
            }
        } else if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            return UsageError("option '" + name + "' needs a value " + row->valueName);
        }
        std::string problem;
        if (!row->apply(result.options, value.c_str(), problem)) {
            return UsageError(problem);
        }
    }
    if (result.options.help) {
        result.run = false;
        result.output = HelpText();
    } else if (result.options.version) {
        result.run = false;
        result.output = std::string(kProgram) + " " + TYPIST_VERSION + "\n";
    }
    return result;
}

int CommandLine_Report(const CommandLine& commandLine) {
    std::fputs(commandLine.output.c_str(), stdout);
    std::fputs(commandLine.error.c_str(), stderr);
    return commandLine.status;
}
