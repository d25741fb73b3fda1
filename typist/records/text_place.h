// "texts.tsv" beside the results file: where the player left each text, so
// that a long one goes on at the next start. A text is known by its file's
// name (without its folder) and its size: an edited text starts over.
#pragma once
#include <string>

constexpr const char* kTextPlaceFileName = "texts.tsv";
constexpr const char* kTextPlaceHeader = "text\tbytes\tword";
constexpr int kTextPlaceColumns = 3;
constexpr int kTextPlaceMaxTexts = 256;
// No text of a game is longer; a larger number is not ours.
constexpr long long kTextPlaceMaxWord = 10000000;
constexpr long long kTextPlaceMaxBytes = 1LL << 40;

// The name a text is remembered by: the file's name without its folder.
std::string TextPlace_Name(const std::string& path);
// The word to go on from; 0 for a text not begun, finished, of another size,
// or a damaged row (*warning says so, and why a file could not be read).
int TextPlace_Load(const std::string& path, const std::string& name, long long bytes,
                   std::string* warning);
// Keeps the place (0: from the start), the other texts' places as they are
// in the file now. False, with *warning, when it cannot be written.
bool TextPlace_Save(const std::string& path, const std::string& name, long long bytes, int word,
                    std::string* warning);
