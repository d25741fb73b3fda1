/*
 * Rewrites chosen keys in a text of key=value lines and leaves the other lines in their order. A
 * save merges into the text the locked update hands it, not into one read earlier, so that lines
 * changed meanwhile by another writer stay.
 */
#include "records/setting_lines.h"

#include "platform/files.h"
#include "records/storage.h"

std::vector<std::string> SettingLines_Split(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool SettingLines_Key(const std::string& line, std::string* key, std::string* value) {
    std::string text = line;
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) {
        text.pop_back();
    }
    // Only the first '=' splits: "a=b=c" is key "a" with value "b=c". Spaces are not trimmed, so "
    // a" is another key.
    const size_t equals = text.find('=');
    if (equals == std::string::npos) {
        *key = text;
        value->clear();
        return false;
    }
    *key = text.substr(0, equals);
    *value = text.substr(equals + 1);
    return true;
}

// Setting a=9 and c=5 in the lines a=1, b=2, a=3 gives a=9, b=2, c=5: the first a is rewritten,
// the second dropped, c added at the end.
std::string SettingLines_Merge(const std::string& text, const std::vector<SettingValue>& values) {
    std::string merged;
    std::vector<bool> written(values.size(), false);
    for (const std::string& line : SettingLines_Split(text)) {
        std::string key;
        std::string value;
        const bool setting = SettingLines_Key(line, &key, &value);
        bool replaced = false;
        for (size_t i = 0; setting && i < values.size(); ++i) {
            if (key != values[i].key) {
                continue;
            }
            if (!written[i]) {
                merged += key + "=" + values[i].value + "\n";
                written[i] = true;
            }
            replaced = true;
        }
        if (!replaced) {
            // The line as it was split, not the parsed key and value, so a '\r' at its end stays.
            merged += line + "\n";
        }
    }
    for (size_t i = 0; i < values.size(); ++i) {
        if (!written[i]) {
            merged += values[i].key + "=" + values[i].value + "\n";
        }
    }
    return merged;
}

bool SettingLines_Save(const std::string& path, const std::vector<SettingValue>& values) {
    std::string error;
    const bool saved = File_UpdateLocked(
        path,
        [&](const std::string& current, std::string* text) {
            *text = SettingLines_Merge(current, values);
            return true;
        },
        &error);
    Storage_Flush();
    return saved;
}
