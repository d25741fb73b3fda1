#pragma once

#include <string>

// The replay files a player keeps beside the results: the last run and the
// best run of each level. Each is written beside its place and renamed over
// it, under a lock on the file (platform/files.h), so a crash mid-write
// leaves the file that was there and two games ending at once write one
// after the other.

constexpr const char* kLastReplayFileName = "last.replay";
// The best run of a level: "level1-best.replay".
std::string bestReplayFileName(const std::string& level);

// A replay is a few tens of kilobytes; anything this large is not one.
constexpr long long kReplayMostFileBytes = 8LL * 1024 * 1024;

// Reads a replay file whole. Only a plain file is opened (a pipe or a device
// in its place would block or never end); false with the reason in *why.
bool replayReadFile(const std::string& path, std::string* text, std::string* why);
// Writes text in the place of path.
bool replayWriteFile(const std::string& path, const std::string& text, std::string* why);
