/*
 * Reads a melody's text token by token into notes, taking the row count after the slash first, as
 * rests need it too.
 */
#include "notes.h"

#include <sstream>

std::vector<Note> parseNotes(const std::string& text) {
    // A letter's position is its semitone, the spaces standing for the sharps: G is at 7.
    static const char* kNames = "C D EF G A B";
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok) {
        Note n;
        size_t slash = tok.find('/');
        n.rows = std::stoi(tok.substr(slash + 1));
        if (tok[0] != 'r') {
            n.semitone = static_cast<int>(std::string(kNames).find(tok[0]));
            size_t k = 1;
            if (tok[k] == '#') {
                ++n.semitone;
                ++k;
            }
            n.octave = tok[k] - '0';
        }
        notes.push_back(n);
    }
    return notes;
}
