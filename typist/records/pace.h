// How fast the words move: the named paces the menu offers, and the pace the
// game remembers between runs. A pace is a step, the pixels a word moves
// each frame; the design's 25 is named after the game and is the first run's.
#pragma once
#include <string>

#include "lang/translate.h"

struct Pace {
    const char* name;
    int step;  // pixels a word moves each frame
};

// Slowest first. The slower steps keep a five-letter word on screen for
// about 3.5 s, 1.8 s and 1 s at 60 frames a second.
constexpr int kPaceCount = 4;
extern const Pace kPaces[kPaceCount];
// The design's pace: a first run, and a remembered pace that cannot be read.
constexpr int kDesignPaceStep = 25;
// The name of a step that is none of the named paces (from --speed).
constexpr const char* kCustomPaceName = TR_NOOP("Custom");
constexpr const char* kPaceFileName = "pace.txt";

// The pace's name, or kCustomPaceName.
const char* Pace_Name(int step);
// The same in the player's language, as the screens show it; the files and
// the console keep the English name.
const char* Pace_ShownName(int step);
// The next named pace below or above the step; the step itself at either end.
int Pace_Slower(int step);
int Pace_Faster(int step);

// The remembered pace in the file at path: the design's when there is no
// file; also the design's, with a warning for the console, when the file
// does not name a pace.
int Pace_Load(const std::string& path, std::string* warning);
// Writes the pace's name as the file's one line. Only named paces are
// remembered; false when the step has no name or the file cannot be written.
bool Pace_Save(const std::string& path, int step);
