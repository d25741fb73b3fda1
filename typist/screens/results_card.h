// The results card: shown over the lava lamp when the player ends a game
// with Escape. It says how the game went and how it stands against the best
// at its pace; Enter plays again at the same pace, Escape or the close box
// quits.
#pragma once
#include <raylib.h>

#include <string>
#include <vector>

#include "records/key_stats.h"
#include "records/tally.h"

struct ResultsCard {
    GameTally tally;
    int step;      // the game's pace
    int best;      // best words per minute at the pace, this game included; -1 none
    bool newBest;  // this game beat every earlier one at its pace
    TallyVerdict verdict;
    bool recorded;                    // the game's line is in the results file
    std::vector<RankedKey> weakKeys;  // this game's weakest, at most kCardWeakKeyCount
    bool practice;                    // the player chose Weak keys
    std::vector<int> practised;       // the keys the pool was drawn for; none: all words
    bool keysUnheld = false;          // practice keys there were, but no word holds one
};

// The card's lines, top to bottom. Each figure has a line of its own.
enum CardLine {
    kCardTitle,
    kCardPace,
    kCardWords,
    kCardEscaped,
    kCardCharacters,
    kCardWrong,
    kCardTime,
    kCardWpm,
    kCardAccuracy,
    kCardBest,
    kCardNote,  // "NEW BEST!", or why the game was not recorded
    kCardWeakKeys,
    kCardPractice,
    kCardKeys,
    kCardLineCount
};

// The panel, in screen pixels, and where each line's text starts.
constexpr int kCardX = 150;
constexpr int kCardY = 40;
constexpr int kCardWidth = 500;
constexpr int kCardHeight = 520;
constexpr int kCardTextX = kCardX + 30;
constexpr int kCardTitleFontSize = 40;
constexpr int kCardFontSize = 20;
int ResultsCard_LineY(int line);
int ResultsCard_LineFontSize(int line);

std::vector<std::string> ResultsCard_Lines(const ResultsCard& card);
Color ResultsCard_LineColor(const ResultsCard& card, int line);
// A key as the player reads it: the capital letter, "Space" for a space.
std::string ResultsCard_KeyName(int character);
// "Q 40 %": a key and its share of misses, rounded.
std::string ResultsCard_KeyShare(const RankedKey& key);
// True when the text holds a character beyond raylib's own font, so that it
// is drawn in the game's font, which holds the word list's letters.
bool ResultsCard_NeedsWordFont(const std::string& text);
// Time played as minutes and seconds, "m:ss".
std::string ResultsCard_Time(double seconds);
// The panel and its lines, over whatever the frame holds already.
void ResultsCard_Draw(const ResultsCard& card);
// One whole frame of the card's screen: the lava lamp, then the card.
void ResultsCard_Frame(const ResultsCard& card);
