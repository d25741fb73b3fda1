// Reading a game's manual page (its troff source) for the tests that hold it
// to the game's command line: the sections as plain text, troff's escaped
// minus read as a plain one, and the options a help text lists.
#pragma once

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

}  // namespace manual_page
