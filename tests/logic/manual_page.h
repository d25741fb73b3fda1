// Reading a game's manual page (its troff source) for the tests that hold it
// to the game's command line: the sections as plain text, troff's escaped
// minus read as a plain one, and the options a help text lists.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace manual_page {

inline std::string ReadPage(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    std::string page = text.str();
    for (size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at)) {
        page.erase(at, 1);
    }
    return page;
}

// The lines from ".SH NAME" to the next section heading, each line's text
// after its request (".B", ".BI", ...), without troff's quotes; each ".TP"
// (an entry: a tag line, then its text) becomes a "|".
inline std::string Section(const std::string& page, const std::string& name) {
    std::istringstream lines(page);
    std::string line;
    std::string text;
    bool inside = false;
    while (std::getline(lines, line)) {
        if (line.rfind(".SH", 0) == 0) {
            inside = line == ".SH " + name;
            continue;
        }
        if (!inside) {
            continue;
        }
        if (line == ".TP") {
            text += "|";
            continue;
        }
        if (!line.empty() && line[0] == '.') {
            const size_t space = line.find(' ');
            line = space == std::string::npos ? "" : line.substr(space + 1);
        }
        std::string plain;
        for (char c : line) {
            if (c != '"') {
                plain += c;
            }
        }
        text += plain + "\n";
    }
    return text;
}

// The entries of a section, split at its ".TP" marks.
inline std::vector<std::string> Entries(const std::string& section) {
    std::vector<std::string> entries;
    std::istringstream parts(section);
    std::string entry;
    while (std::getline(parts, entry, '|')) {
        entries.push_back(entry);
    }
    return entries;
}

// One option as a help text lists it: "  --name VALUE   what it does".
struct HelpOption {
    std::string name;
    std::string valueName;  // empty for an option that takes none
};

inline std::vector<HelpOption> HelpOptions(const std::string& help) {
    std::vector<HelpOption> options;
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("  --", 0) != 0) {
            continue;
        }
        std::istringstream words(line);
        HelpOption option;
        words >> option.name;
        std::string next;
        words >> next;
        // A value's name is written in capitals; the help line's text is not.
        bool capitals = !next.empty();
        for (char c : next) {
            capitals = capitals && std::isupper(static_cast<unsigned char>(c)) != 0;
        }
        if (capitals) {
            option.valueName = next;
        }
        options.push_back(option);
    }
    return options;
}

// Whether TEXT holds NAME as a word of its own: "--words" is not found in
// "--wordsfile", nor "1" in "16".
inline bool HasWord(const std::string& text, const std::string& name) {
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const size_t end = at + name.size();
        const auto isNamePart = [&](size_t i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            return std::isalnum(c) != 0 || c == '-' || c == '_';
        };
        if ((at == 0 || !isNamePart(at - 1)) && (end == text.size() || !isNamePart(end))) {
            return true;
        }
    }
    return false;
}

// The clause of the EXIT STATUS section that starts with STATUS ("2 for an
// unknown option"), up to the next ";", on one line; empty when there is
// none.
inline std::string StatusClause(const std::string& exitSection, int status) {
    std::istringstream clauses(exitSection);
    std::string clause;
    const std::string start = std::to_string(status) + " ";
    while (std::getline(clauses, clause, ';')) {
        const size_t first = clause.find_first_not_of(" \n");
        if (first != std::string::npos && clause.compare(first, start.size(), start) == 0) {
            clause = clause.substr(first);
            for (char& c : clause) {
                c = c == '\n' ? ' ' : c;
            }
            return clause;
        }
    }
    return "";
}

// Every option the help lists is in the page's synopsis and in exactly one
// entry under OPTIONS, whose tag names the option's value too.
inline void ExpectEveryOptionDocumented(const std::string& pagePath, const std::string& help) {
    const std::string page = ReadPage(pagePath);
    ASSERT_FALSE(page.empty()) << pagePath;
    const std::string synopsis = Section(page, "SYNOPSIS");
    const auto entries = Entries(Section(page, "OPTIONS"));
    const auto options = HelpOptions(help);
    ASSERT_GE(options.size(), 4u) << "the help lists fewer options than the game has";
    for (const HelpOption& option : options) {
        const std::string spelled =
            option.valueName.empty() ? option.name : option.name + " " + option.valueName;
        EXPECT_TRUE(HasWord(synopsis, option.name)) << spelled << " in SYNOPSIS";
        int entriesNamingIt = 0;
        for (const std::string& entry : entries) {
            // An entry's tag is its first line: the option and its value's name.
            const std::string tag = entry.substr(0, entry.find('\n'));
            if (HasWord(tag, option.name)) {
                ++entriesNamingIt;
                EXPECT_TRUE(option.valueName.empty() || HasWord(tag, option.valueName))
                    << spelled << ": its entry does not name the value";
            }
        }
        EXPECT_EQ(entriesNamingIt, 1) << spelled << " under OPTIONS";
    }
}

// Columns: the exit status, words its explanation must hold.
struct StatusRow {
    int status;
    const char* meaning;
};

inline void ExpectStatusesExplained(const std::string& pagePath,
                                    const std::vector<StatusRow>& rows) {
    const std::string exitSection = Section(ReadPage(pagePath), "EXIT STATUS");
    for (const StatusRow& row : rows) {
        const std::string clause = StatusClause(exitSection, row.status);
        EXPECT_NE(clause.find(row.meaning), std::string::npos)
            << "status " << row.status << " (" << row.meaning << "): '" << clause << "'";
    }
}

}  // namespace manual_page
