/*
 * Turns a tab-separated level table into an ordered list of levels, and tells from the results
 * book which of them a player may enter. campaignLoad reads the file and passes its text to
 * campaignParse; both fall back to builtInOnly, so the campaign they return holds at least one
 * level. The queries at the end keep nothing between calls.
 */
#include "campaign/campaign.h"

#include <algorithm>

#include "platform/files.h"

namespace {
// Takes the campaign by value so the warnings gathered so far go along; only its levels are
// replaced.
Campaign builtInOnly(Campaign campaign) {
    campaign.levels = {{kBuiltInLevelFile, kBuiltInLevelName}};
    return campaign;
}

// A file name inside the levels folder: no way out of it, no hidden file.
bool plainFileName(const std::string& file) {
    if (file.empty() || file[0] == '.' || file.find("..") != std::string::npos) {
        return false;
    }
    // The cast keeps bytes from 0x80 up, as in UTF-8 names, from counting as control characters
    // where char is signed.
    return std::none_of(file.begin(), file.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < ' ';
    });
}

bool printableName(const std::string& name) {
    if (name.empty() || name.size() > static_cast<size_t>(kCampaignMostNameLength)) {
        return false;
    }
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < ' '; });
}
}  // namespace

Campaign campaignParse(const std::string& text, const std::string& path) {
    Campaign campaign;
    size_t start = 0;
    int lineNumber = 0;
    bool headerSeen = false;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline still counts: start then lands past the end and the loop
        // stops.
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        lineNumber += 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!headerSeen) {
            if (line != kCampaignHeader) {
                campaign.warnings.push_back(path + " is not a campaign table (line 1 is not \"" +
                                            std::string(kCampaignHeader) +
                                            "\"); playing the built-in level alone");
                return builtInOnly(campaign);
            }
            headerSeen = true;
            continue;
        }
        if (line.empty()) {
            continue;
        }
        // Without a tab the whole line becomes file and name stays empty, which printableName
        // refuses. A second tab would stay in name and is refused there as a control character.
        const size_t tab = line.find('\t');
        const std::string file = line.substr(0, tab);
        const std::string name = tab == std::string::npos ? "" : line.substr(tab + 1);
        const std::string where = path + " line " + std::to_string(lineNumber) + ": ";
        // Counts accepted levels, not lines, so skipped lines use up no place.
        if (campaign.levels.size() >= static_cast<size_t>(kCampaignMostLevels)) {
            campaign.warnings.push_back(where + "more than " + std::to_string(kCampaignMostLevels) +
                                        " levels; the rest are left out");
            break;
        }
        if (!plainFileName(file) || !printableName(name)) {
            campaign.warnings.push_back(where + "not a file name and a name of 1 to " +
                                        std::to_string(kCampaignMostNameLength) +
                                        " characters; skipped");
            continue;
        }
        campaign.levels.push_back({file, name});
    }
    if (campaign.levels.empty()) {
        campaign.warnings.push_back(path + " names no level; playing the built-in level alone");
        return builtInOnly(campaign);
    }
    return campaign;
}

Campaign campaignLoad(const std::string& path) {
    std::string text;
    std::string why;
    if (fileRead(path, &text, &why) != FileKind::kPlain) {
        Campaign campaign;
        campaign.warnings.push_back("No campaign table at " + path +
                                    "; playing the built-in level alone");
        return builtInOnly(campaign);
    }
    return campaignParse(text, path);
}

bool campaignOpen(const Campaign& campaign, const ResultsBook& book, int level) {
    if (level < 1 || level > static_cast<int>(campaign.levels.size())) {
        return false;
    }
    // A won level stays open by itself: with only level 5 won, levels 1, 5 and 6 are open and 4 is
    // not.
    return level == 1 || resultsWon(book, level) || resultsWon(book, level - 1);
}

int campaignNextLevel(const Campaign& campaign, const ResultsBook& book) {
    const int count = static_cast<int>(campaign.levels.size());
    for (int level = 1; level <= count; ++level) {
        if (campaignOpen(campaign, book, level) && !resultsWon(book, level)) {
            return level;
        }
    }
    // Reached once all are won: the first level not won is either level 1 or follows a won one, so
    // it is open and was returned above.
    return count;
}

int campaignWonCount(const Campaign& campaign, const ResultsBook& book) {
    int won = 0;
    // Stops at the table's length, so wins recorded for higher level numbers do not count.
    for (int level = 1; level <= static_cast<int>(campaign.levels.size()); ++level) {
        won += resultsWon(book, level) ? 1 : 0;
    }
    return won;
}
