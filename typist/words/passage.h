// A text typed in order (--text FILE): its words one after another, as the
// file has them, punctuation kept with its word ("Hello," is typed with its
// comma). A word that escapes is missed; the missed words can be played
// again, and the place in a long text is kept between runs (text_place.h).
#pragma once
#include <string>
#include <vector>

// A word longer than this is cut (the game's word buffers hold no more).
constexpr int kPassageMaxWordBytes = 200;

// The words of a UTF-8 text, composed (NFC) as lists are, split at spaces,
// tabs and line ends (Unicode's spaces too). A byte-order mark at the start
// is skipped; a word that is not UTF-8 or that holds a character no key
// types is left out and counted in *leftOut.
std::vector<std::string> Passage_Words(const std::string& text, int* leftOut = nullptr);

// A run through the words, from `first` (a remembered place) on.
struct PassagePlay {
    std::vector<std::string> words;
    int next = 0;                     // the word given next
    int current = -1;                 // the word on the screen; -1 none
    std::vector<std::string> missed;  // escaped words, in the order they escaped
    int completed = 0;
};

PassagePlay Passage_Start(const std::vector<std::string>& words, int first);
// The next word, or false when every word has been given.
bool Passage_NextWord(PassagePlay* play, std::string* word);
// The word on the screen was typed (true) or escaped (false).
void Passage_WordDone(PassagePlay* play, bool typed);
// True when the last word has been given and is done.
bool Passage_Finished(const PassagePlay& play);
// Where to go on next time: the word on the screen when the game ended
// (it was not typed), otherwise the next; 0 once the text is finished.
int Passage_Place(const PassagePlay& play);
