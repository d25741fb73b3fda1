#pragma once

#include <functional>
#include <string>

// The replay files a player keeps beside the results: the last run and the
// best run of each level. Each is written beside its place and renamed over
// it, so a crash mid-write leaves the file that was there.

constexpr const char* kLastReplayFileName = "last.replay";
// The best run of a level: "level1-best.replay".
std::string bestReplayFileName(const std::string& level);

// A replay is a few tens of kilobytes; anything this large is not one.
constexpr long kReplayMostFileBytes = 8L * 1024 * 1024;

// Reads a replay file whole. Only a plain file is opened (a pipe or a device
// in its place would block or never end); false with the reason in *why.
bool replayReadFile(const std::string& path, std::string* text, std::string* why);
// Writes text beside path and renames it over path.
bool replayWriteFile(const std::string& path, const std::string& text, std::string* why);

// Runs update under a lock that every polar on the machine takes for the
// same path, so two games ending at once decide one after the other; false
// with the reason when the lock cannot be had. The one place that locks a
// replay file.
bool replayUpdateLocked(const std::string& path, const std::function<bool(std::string*)>& update,
                        std::string* why);
