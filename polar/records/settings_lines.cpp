/*
 * Parses "key=value" text into lines, looks values up in them and merges a module's changes back
 * into the text. Nothing is kept between calls. settingLinesMerge builds on the parser and the
 * lookup, so a save picks the same line of a repeated key as a reader does. The lookups return
 * pointers into the caller's containers, which must outlive them unchanged.
 */
#include "records/settings_lines.h"

#include <algorithm>

namespace {
constexpr int kDecimal = 10;
// Keeps the number read at 999 or less, so the sum cannot overflow, and "1000" is refused even
// when most would allow it.
constexpr size_t kMostDigits = 3;

const std::string* valueIn(const SettingValues& values, const std::string& key) {
    for (const auto& entry : values) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}
}  // namespace

// *number is untouched on failure, so a caller can put its default there first. Leading zeros
// pass: "007" reads as 7.
bool settingNumber(const std::string& value, int most, int* number) {
    if (value.empty() || value.size() > kMostDigits) {
        return false;
    }
    int read = 0;
    for (char c : value) {
        if (c < '0' || c > '9') {
            return false;
        }
        read = read * kDecimal + (c - '0');
    }
    if (read > most) {
        return false;
    }
    *number = read;
    return true;
}

bool settingSwitch(const std::string& value, bool* on) {
    if (value != "0" && value != "1") {
        return false;
    }
    *on = value == "1";
    return true;
}

// A line such as "=5" also gets an empty key, like one without '='. The lookups skip empty keys,
// and merging copies such lines unchanged.
std::vector<SettingLine> settingLinesParse(const std::string& text) {
    std::vector<SettingLine> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        SettingLine parsed;
        const size_t equals = line.find('=');
        if (equals != std::string::npos) {
            parsed.key = line.substr(0, equals);
            parsed.value = line.substr(equals + 1);
        }
        // The move empties line, so it has to come after key and value are cut from it.
        parsed.text = std::move(line);
        lines.push_back(std::move(parsed));
    }
    return lines;
}

const std::string* settingLinesFind(const std::vector<SettingLine>& lines, const std::string& key) {
    const std::string* found = nullptr;
    for (const SettingLine& line : lines) {
        if (!line.key.empty() && line.key == key) {
            found = &line.value;
        }
    }
    return found;
}

// Uses the same test as settingLinesFind, so the count is 0 exactly when that returns nullptr.
int settingLinesCount(const std::vector<SettingLine>& lines, const std::string& key) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&key](const SettingLine& l) {
        return !l.key.empty() && l.key == key;
    }));
}

// Take the lines "a=1", "note", "a=2" with a at 2 both before and after: the result is "a=2",
// "note". Had after said 5, it would be "a=5", "note". A key that is in before but not in after is
// treated as a stranger's, and its lines stay.
std::string settingLinesMerge(const std::string& current, const SettingValues& before,
                              const SettingValues& after) {
    const std::vector<SettingLine> lines = settingLinesParse(current);
    std::vector<std::string> written;  // keys of after already in the text
    std::string text;
    for (const SettingLine& line : lines) {
        const std::string* mine = line.key.empty() ? nullptr : valueIn(after, line.key);
        if (mine == nullptr) {
            text += line.text + "\n";
            continue;
        }
        if (std::find(written.begin(), written.end(), line.key) != written.end()) {
            continue;  // a key said twice is said once from now on
        }
        written.push_back(line.key);
        const std::string* was = valueIn(before, line.key);
        // A key missing from before counts as changed, so after's value wins over the file's.
        const bool changed = was == nullptr || *was != *mine;
        // The file's value is the other game's choice unless this one changed
        // the key; the later line of a key said twice is the one read.
        const std::string& fileValue = *settingLinesFind(lines, line.key);
        text += line.key + "=" + (changed ? *mine : fileValue) + "\n";
    }
    // Keys the text did not hold are added in after's order, whether or not they changed.
    for (const auto& entry : after) {
        if (std::find(written.begin(), written.end(), entry.first) == written.end()) {
            text += entry.first + "=" + entry.second + "\n";
        }
    }
    return text;
}
