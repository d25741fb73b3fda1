#pragma once

#include <string>
#include <vector>

#include "records/results_file.h"

// The campaign: the shipped levels in the order they are played, read from a
// small table in the data folder, and which of them a player has opened. The
// first level is always open; winning a level opens the next. What is won
// comes from the results file's won lines, level by level, so the results
// and the campaign can never disagree and two games at once need no second
// file to merge.

constexpr const char* kCampaignFileName = "levels/campaign.tsv";
// The first line of the table; one level a line below it, in playing order.
constexpr const char* kCampaignHeader = "file\tname";
// As many as the level select shows under the title.
constexpr int kCampaignMostLevels = 8;
constexpr int kCampaignMostNameLength = 40;
// The level compiled into the program: the campaign when the table is
// missing or unreadable, so the game still plays.
constexpr const char* kBuiltInLevelFile = "built-in";
constexpr const char* kBuiltInLevelName = "The Ice Map";

struct CampaignLevel {
    std::string file;  // relative to the levels folder
    std::string name;  // as the level select shows it
};

struct Campaign {
    std::vector<CampaignLevel> levels;  // never empty
    std::vector<std::string> warnings;  // for the game log; the caller takes them
};

// The table's text read into a campaign; `path` names the file in warnings.
// Bad lines are skipped, each with a warning; with no good line at all the
// campaign is the built-in level alone.
Campaign campaignParse(const std::string& text, const std::string& path);
// Reads the table at path (a missing or unreadable one: the built-in level).
Campaign campaignLoad(const std::string& path);

// Levels are numbered from 1. Open: the first, a won one, and the one after
// a won one.
bool campaignOpen(const Campaign& campaign, const ResultsBook& book, int level);
// The level a player comes back to: the first open level not yet won, or
// the last level once all are won.
int campaignNextLevel(const Campaign& campaign, const ResultsBook& book);
// How many levels have been won.
int campaignWonCount(const Campaign& campaign, const ResultsBook& book);
