#pragma once

// A melody written as text, for the modules' scores: rows of a sixteenth
// note, so a quarter note is four rows.
#include <string>
#include <vector>

struct Note {
    int octave = 0;
    int semitone = -1;  // -1: rest
    int rows = 0;
};

// "E3/4" is E of octave 3 for four rows, "C#2/2" C sharp of octave 2 for two,
// "r/8" a rest of eight rows; tokens are separated by spaces.
std::vector<Note> parseNotes(const std::string& text);
