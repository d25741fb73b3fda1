#pragma once

#include <string>

#include "records/results_file.h"

// The clock and the count of one game, from "Play" to a win, a game over or
// leaving it (Escape, closing the window), and the results file every ended
// game goes into. The clock runs with the rules' ticks: not on the start
// screen, not while paused.
struct GameRun {
    bool running = false;
    int ticks = 0;  // ticks of the rules since "Play"
    int alarms = 0;
    int livesLost = 0;
    // The campaign's level being played, from 1; kept from game to game
    // until another is chosen.
    int level = kResultsFirstLevel;
    // The last ended game, for the victory screen.
    int lastTenths = 0;
    bool lastWasBest = false;
};

// Created at start-up with the results read in; lives for the whole run.
extern GameRun gameRun;
extern ResultsBook resultsBook;

// Reads the results file (its warning, if any, goes to the log).
void gameRunLoad();
// The level of a level maker's own file (polar --level): its games go to
// the log, not into the results, so the campaign's bests stay the
// campaign's.
constexpr int kNoCampaignLevel = 0;

// The level the next game plays; what its line in the results names.
void gameRunChooseLevel(int level);
void gameRunStart();
// One tick of the rules while a game runs.
void gameRunTick();
// The game ends: one line in the results file and one RESULT line in the
// log. Nothing happens when no game runs.
void gameRunEnd(const char* outcome);

// Ticks of play in tenths of a second, rounded down.
int ticksToTenths(int ticks);
// "3:42": minutes and seconds, the tenths dropped.
std::string formatClock(int tenths);
// "3:42.4": the same with the tenths, as the screens show it.
std::string formatClockTenths(int tenths);
// "won in 3:42, 2 alarms, 1 life lost"
std::string resultSummary(const char* outcome, int tenths, int alarms, int livesLost);

// The time and the level's best under the victory message; on the start
// screen the best of the level played last, once it has one.
void drawVictoryTimes();
void drawBestOnStartScreen();
