// The progress screen, reached with Tab from the menu and from the results
// card: words per minute over the last games at the current pace as a chart
// (the points joined, the best ringed, accuracy as a second line against its
// own scale), and the player's ten weakest keys over all games. Tab, Enter or
// Escape goes back. The chart's layout is worked out apart from its drawing,
// so that it tests without a window.
#pragma once
#include <raylib.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/window_close.h"
#include "records/key_stats.h"
#include "records/results.h"

// The chart's area in screen pixels; points lie kChartInset inside its left
// and right edges.
constexpr int kChartX = 90;
constexpr int kChartY = 110;
constexpr int kChartWidth = 620;
constexpr int kChartHeight = 220;
constexpr int kChartInset = 12;
// Each game's words per minute is a square of this side in kChartPointColor,
// a colour nothing else on the screen has, so that points can be counted.
constexpr int kChartPointSize = 8;
constexpr Color kChartPointColor = {255, 161, 0, 255};
constexpr int kChartMaxLines = 5;  // labelled values on the axis, 0 left out
// The weakest keys' list, two columns of five, under the chart.
constexpr int kKeysListY = 400;
constexpr int kKeysRowHeight = 30;
constexpr int kKeysColumnX[] = {60, 430};

struct ProgressChart {
    // Wider than a game's figures: any words per minute the file holds has
    // an axis above it.
    int64_t axisMax = 0;            // words per minute at the chart's top
    int64_t axisStep = 0;           // between the labelled values
    std::vector<Vector2> wpm;       // each game's point, oldest first
    std::vector<Vector2> accuracy;  // against 0 to 100 % over the same height
    int best = -1;                  // index of the fastest game (the first of equals)
    std::string firstDate;          // the day of the first and last game shown
    std::string lastDate;
};

// The round step for an axis up to maxValue: the smallest of 2, 5, 10, 20,
// 25, 50, 100, 200, 250, 500, ... that needs at most kChartMaxLines lines.
int64_t Progress_AxisStep(int maxValue);
ProgressChart Progress_Chart(const std::deque<RecentGame>& games);
// "Q  40 % missed  310 ms" without the key's name: its figures; no time for
// a key never timed.
std::string Progress_KeyFigures(const RankedKey& key);

// The screen's frames until Tab, Enter, a close request or a quit signal
// (after the first game SIGINT and SIGTERM are only noted, and the caller
// acts on them). Returns the close request that ended it (kNone for Tab,
// Enter or a signal), for the results card to quit on the close box.
// results or keys may be null (nothing recorded); quitPending may be null
// (no signal is caught).
// The lesson's line in the footer: its open letters and the letter the last
// game opened ("Lesson: E N I A R L  New letter: T"); none outside lessons.
constexpr int kProgressLettersShown = 12;
constexpr int kProgressLettersFirst = 2;
void Progress_SetLesson(const std::vector<int>& letters, int newLetter);
std::string Progress_LessonLine(const std::vector<int>& letters, int newLetter);
CloseRequest Progress_Loop(const ResultsBook* results, const KeyTable* keys, int step,
                           bool (*quitPending)() = nullptr);
// The subtitle: the pace and how many games the chart shows.
std::string Progress_Subtitle(int step, int games);
// The pieces of the loop, for the tests and the benchmark: Open loads the
// font the keys need, Frame draws one whole frame, Close unloads.
void Progress_Open(const ResultsBook* results, const KeyTable* keys, int step);
void Progress_Frame();
void Progress_Close();
// A font with printable ASCII, the keys' letters in both cases and their
// names' letters in the player's language: the game font where it has them,
// the fallback font otherwise.
Font Progress_LoadKeysFont(const std::vector<int>& keys);
