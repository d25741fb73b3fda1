/*
 * Turns the program's arguments into one CommandLine: options to start the game with, or a text to
 * print and a status. parseCommandLine splits each argument into a name and a value, finds the
 * name's row in the option table and lets that row's function check the value and store it. The
 * first argument that fails ends the parsing through usageError. Parsing prints nothing itself:
 * the texts wait in the result until reportCommandLine writes them.
 */
#include "shell/command_line.h"

#include <cstdio>
#include <cstring>

#include "lang/language_choice.h"
#include "lang/translate.h"

#ifndef POLAR_VERSION
// A build may define this itself, as a string literal: polarVersion returns it as a plain
// character pointer.
#define POLAR_VERSION "unknown"
#endif

namespace {
constexpr const char* kProgram = "polar";
// Where the help's descriptions start, in letters after the indent.
constexpr size_t kHelpColumn = 19;

// One option. Columns: its name, the name of its value (null for an option
// that takes none), the help line, and what it does to the options (given
// the value; false with a reason when the value is unusable).
struct OptionRow {
    const char* name;
    const char* valueName;
    const char* help;
    // The parser passes an empty string, not null, to an option that takes no value. It reads
    // problem only when the function returns false.
    bool (*apply)(PolarOptions& options, const char* value, std::string& problem);
};

bool applyHelp(PolarOptions& options, const char* /*value*/, std::string& /*problem*/) {
    options.help = true;
    return true;
}

bool applyVersion(PolarOptions& options, const char* /*value*/, std::string& /*problem*/) {
    options.version = true;
    return true;
}

bool applyFullscreen(PolarOptions& options, const char* /*value*/, std::string& /*problem*/) {
    options.fullscreen = true;
    return true;
}

bool applyMultisample(PolarOptions& options, const char* value, std::string& problem) {
    // Only the understood flag of the decision is read here. The decision itself is dropped, and
    // the player's text goes into the options.
    const MultisampleDriver anyDriver{false, "", kWindowNotMade};
    if (!decideMultisample(value, 0, anyDriver).understood) {
        problem = formatText(Tr("bad value '%s' for --multisample: auto, off or a sample count "
                                "from 0 to 64"),
                             value);
        return false;
    }
    options.multisample = value;
    return true;
}

// Only an empty value is refused, as "--level=" gives. Whether the file exists is not looked at
// here.
bool applyLevel(PolarOptions& options, const char* value, std::string& problem) {
    if (*value == '\0') {
        problem = Tr("--level needs a level file");
        return false;
    }
    options.levelFile = value;
    return true;
}

bool applyReplay(PolarOptions& options, const char* value, std::string& problem) {
    if (*value == '\0') {
        problem = Tr("--replay needs a replay file");
        return false;
    }
    options.replayFile = value;
    return true;
}

// The value is stored as typed, not in its normalised form. The word auto passes before
// normaliseCode is asked about it.
bool applyLanguage(PolarOptions& options, const char* value, std::string& problem) {
    // A language the game has no catalogue for plays in English, as an
    // unknown system language does; only a value that names no language
    // at all is refused.
    if (std::strcmp(value, kLanguageAuto) != 0 && lang::normaliseCode(value).empty()) {
        problem = formatText(Tr("bad value '%s' for --language: a language code such as de, "
                                "fr, es, ru or pt_BR, en, or auto"),
                             value);
        return false;
    }
    options.language = value;
    return true;
}

// That a replay file must come with it is checked after all arguments are read, so --verify may
// stand before or after --replay.
bool applyVerify(PolarOptions& options, const char* /*value*/, std::string& /*problem*/) {
    options.verify = true;
    return true;
}

// The help lists the options in this order. The texts are only marked for translation here; Tr
// looks them up when a message or the help is built. A new option needs a row, a function and a
// field in PolarOptions.
const OptionRow kOptionRows[] = {
    {"--help", nullptr, TR_NOOP("show this help and exit"), applyHelp},
    {"--version", nullptr, TR_NOOP("show the version and exit"), applyVersion},
    {"--fullscreen", nullptr, TR_NOOP("start in full screen (F11 or Alt+Enter switches back)"),
     applyFullscreen},
    {"--multisample", TR_NOOP("VALUE"),
     TR_NOOP("multisample the window: auto (none on a software renderer), off, or a count"),
     applyMultisample},
    {"--level", TR_NOOP("FILE"), TR_NOOP("play this level file (a Tiled map); F5 reads it again"),
     applyLevel},
    {"--replay", TR_NOOP("FILE"), TR_NOOP("play a recorded run (a .replay file) in the window"),
     applyReplay},
    {"--verify", nullptr, TR_NOOP("with --replay: check the run without a window and exit"),
     applyVerify},
    {"--language", TR_NOOP("CODE"),
     TR_NOOP("play in this language (de, fr, es, ru, pt_BR, en) from now on; auto: the "
             "system's"),
     applyLanguage},
};

// The whole name must match: "--lev" finds nothing. The row is part of a constant table, so the
// pointer stays good.
const OptionRow* findRow(const std::string& name) {
    for (const OptionRow& row : kOptionRows) {
        if (name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

std::string helpText() {
    std::string text = formatText(Tr("Usage: %s [OPTION]...\n"), kProgram) +
                       Tr("Santa crosses the ice by night to feed two stranded dolphins.\n") + "\n";
    for (const OptionRow& row : kOptionRows) {
        std::string left = row.name;
        if (row.valueName != nullptr) {
            left += std::string(" ") + Tr(row.valueName);
        }
        text += "  " + paddedText(left, kHelpColumn) + Tr(row.help) + "\n";
    }
    text += "\n";
    text +=
        Tr("Keys (as made; Options on the start screen or the pause menu changes them):\n"
           "arrows or W A S D walk, Space holds out a fish, P or Pause pauses (a menu:\n"
           "Continue, Options, Leave to the start screen) and goes on, M mutes and\n"
           "unmutes, - and + lower and raise the sound in steps of 10 %, Enter or Space\n"
           "chooses on a menu, Escape returns to the start screen, F11 or Alt+Enter\n"
           "switches full screen, F5 reads the --level file again. The mouse points\n"
           "and clicks on every menu; its wheel changes a value.\n"
           "A game pad walks with its first stick or its d-pad, holds out a fish (and\n"
           "chooses) with its first button, and pauses with Start; Options sets both\n"
           "buttons and the stick's dead zone.\n"
           "The options screen also sets the music's and the effects' volumes, full\n"
           "screen, the pause when the window loses the focus and the ghost.\n"
           "The game writes its log, GameLog.txt, its results, results.tsv, and its\n"
           "settings (the options screen's, the sound keys' and G's), settings.txt, into\n"
           "its working directory, and each game's run beside them: last.replay, and the\n"
           "best won run of a level, level1-best.replay.\n"
           "Watching a run: P pauses, 1, 2 and 4 set the speed, Escape leaves.\n");
    return text;
}

// Builds a fresh result, so options read before the mistake are dropped. The problem must come
// already translated. In English, an unknown "--foo" gives "polar: unknown option '--foo'" and, on
// a second line, the hint to try --help.
CommandLine usageError(const std::string& problem) {
    CommandLine result;
    result.run = false;
    result.status = kStatusUsage;
    result.error = std::string(kProgram) + ": " + problem + "\n" +
                   formatText(Tr("Try '%s --help' for more information.\n"), kProgram);
    return result;
}
}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // "--name=value" and "--name value" are the same.
        const size_t equals = argument.find('=');
        // Without "=" the position is npos and the whole argument is the name. With several, the
        // first one splits: "--level=a=b" has the value "a=b".
        const std::string name = argument.substr(0, equals);
        const OptionRow* row = argument.rfind("--", 0) == 0 ? findRow(name) : nullptr;
        if (row == nullptr) {
            // The leading dash only picks the message: "-h" is an unknown option, "level1" an
            // unexpected argument.
            return usageError(argument.rfind('-', 0) == 0
                                  ? formatText(Tr("unknown option '%s'"), argument.c_str())
                                  : formatText(Tr("unexpected argument '%s'"), argument.c_str()));
        }
        std::string value;
        if (row->valueName == nullptr) {
            if (equals != std::string::npos) {
                return usageError(formatText(Tr("option '%s' takes no value"), name.c_str()));
            }
        } else if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc) {
            // The next argument is taken whatever it looks like: "--level --help" asks for a level
            // file named "--help". Stepping i here keeps the loop from reading the value again as
            // an option.
            value = argv[++i];
        } else {
            return usageError(
                formatText(Tr("option '%s' needs a value %s"), name.c_str(), Tr(row->valueName)));
        }
        std::string problem;
        // An option given twice is applied twice, and the later value replaces the earlier one.
        if (!row->apply(result.options, value.c_str(), problem)) {
            return usageError(problem);
        }
    }
    // This comes before the help and the version, so "--verify --help" without a replay is a usage
    // error.
    if (result.options.verify && result.options.replayFile.empty()) {
        return usageError(Tr("option '--verify' needs --replay FILE"));
    }
    // Acting on these only after the loop means that a bad argument behind --help is still
    // reported. With both given, the help wins. The status stays 0 for either.
    if (result.options.help) {
        result.run = false;
        result.output = helpText();
    } else if (result.options.version) {
        result.run = false;
        result.output = std::string(kProgram) + " " + POLAR_VERSION + "\n";
    }
    return result;
}

const char* polarVersion() {
    return POLAR_VERSION;
}

// Both texts are written without a test, as the one that was not set is empty and prints nothing.
int reportCommandLine(const CommandLine& commandLine) {
    std::fputs(commandLine.output.c_str(), stdout);
    std::fputs(commandLine.error.c_str(), stderr);
    return commandLine.status;
}
