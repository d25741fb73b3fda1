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
    bool lesson = false;              // the player chose Lesson
    std::vector<int> letters;         // the lesson's open letters after the game
    int newLetter = 0;                // the letter this game opened; 0: none
    int nextLetter = 0;               // the letter that joins next; 0: every one is open
    std::vector<int> lagging;         // open letters short of the target
    bool text = false;                // a text typed in order (--text)
    std::string textName;             // its file's name
    bool textReplay = false;          // the game played the last game's missed words
    int textFirst = 0;                // the text's word the game began at, from 0
    int textWords = 0;                // words of the text (of the missed, in a replay)
    int textPlace = 0;                // where the text goes on
    bool textFinished = false;
    std::vector<std::string> missed;  // the words that escaped, in order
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
    kCardLesson,  // the lesson's new letter, or what holds the next one back
    kCardKeys,
    kCardLineCount
};

// Letters the card names in full; more are cut to the first and the newest.
constexpr int kCardLettersShown = 14;
constexpr int kCardLettersFirst = 3;
constexpr int kCardLaggingShown = 5;
// Characters of missed words the card's line holds before " ..."
constexpr int kCardMissedChars = 34;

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

// The card's keys line with the mouse: a click on "Enter: ...", "Tab: ..."
// or "Esc: ..." does what the key does. measure gives a text's width at a
// font size, as raylib's MeasureText.
enum class CardChoice { kNone, kEnter, kTab, kEscape };
CardChoice ResultsCard_ChoiceAt(const std::string& keysLine, Vector2 point,
                                int (*measure)(const char*, int));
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
