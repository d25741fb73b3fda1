// typist's settings file is one key=value a line, shared by the modules
// that keep a setting in it (the sound's keys, the options screen's). Each
// writes only the keys it changed, onto the file as it is at the moment of
// writing, so that another game's change of another key stays.
#pragma once
#include <string>
#include <vector>

// A key a module writes, and its value.
struct SettingValue {
    std::string key;
    std::string value;
};

// The text's lines, each without its line feed (a CR before it stays).
std::vector<std::string> SettingLines_Split(const std::string& text);
// The key of a line: what stands before its first '=' (a trailing CR or line
// feed left out); false for a line without one.
bool SettingLines_Key(const std::string& line, std::string* key, std::string* value);
// The text with each value's key set: its first line rewritten in place,
// later repeats dropped, a missing key added at the end; every other line is
// kept as it stands.
std::string SettingLines_Merge(const std::string& text, const std::vector<SettingValue>& values);
// SettingLines_Merge onto the file as it is when written, under its lock;
// false when it cannot be written.
bool SettingLines_Save(const std::string& path, const std::vector<SettingValue>& values);
