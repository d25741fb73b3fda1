#pragma once

#include <string>
#include <utility>
#include <vector>

// The lines of a "key=value" file as the modules that own its keys see them:
// each module reads the keys it knows and says what it would write, and the
// file keeps every line no module knows (a later version's key, a player's
// note) where it stood.

struct SettingLine {
    std::string key;    // before the first '='; empty for a line without one
    std::string value;  // after it
    std::string text;   // the line as written, without its line end
};

// What a module would write: its keys in the order it writes them.
using SettingValues = std::vector<std::pair<std::string, std::string>>;

// The file's lines without blank ones; a carriage return before a line feed
// is a line end.
std::vector<SettingLine> settingLinesParse(const std::string& text);

// The value of the last line naming key, or nullptr. The last one, because a
// player who adds a line at the end of the file means it to count.
const std::string* settingLinesFind(const std::vector<SettingLine>& lines, const std::string& key);

// How many lines name key (a key named twice is worth a warning).
int settingLinesCount(const std::vector<SettingLine>& lines, const std::string& key);

// A value that is a whole number from 0 to most, written in plain digits
// (no sign, at most three digits, as every number these lines hold), into
// *number; false for anything else, so a huge number is damaged, not large.
bool settingNumber(const std::string& value, int most, int* number);

// "0" or "1" into *on; false for anything else.
bool settingSwitch(const std::string& value, bool* on);

// The file's new text from its text now, for a save while another game may
// have written it: a key whose value differs between before and after takes
// after's value (once, where the key first stood, or at the end); any other
// key keeps what the file says, or after's value when the file says nothing;
// lines of keys neither names are kept as they are, in their order.
std::string settingLinesMerge(const std::string& current, const SettingValues& before,
                              const SettingValues& after);
