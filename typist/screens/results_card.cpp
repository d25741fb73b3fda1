/*
 * Turns the figures of one finished game into lines of text, draws them on a panel and tells which
 * part of the keys line a point falls on. ResultsCard_Lines builds the text afresh from the card
 * on each call, and ResultsCard_Draw takes each line's height, size and colour from the same
 * CardLine index, so text and layout agree only through that enum. The card is read and not
 * changed here; the note also asks the storage whether a write failed. ResultsCard_ChoiceAt must
 * be given the keys line that is on screen, because it finds the parts by searching that text.
 */
#include "screens/results_card.h"

#include <raylib.h>

#include <algorithm>
#include <cstdio>

#include "look/fx.h"
#include "look/panel_colors.h"
#include "platform/screen.h"
#include "records/pace.h"
#include "records/storage.h"
#include "screens/game.h"
#include "screens/sound_note.h"
#include "words/case_fold.h"
#include "words/lesson.h"
#include "words/utf8.h"

namespace {
// A page in a browser has nothing to quit to: there Escape goes back to the
// menu.
#ifdef __EMSCRIPTEN__
constexpr const char* kCardKeysText = "Enter: play again  Tab: progress  Esc: menu";
#else
constexpr const char* kCardKeysText = "Enter: play again  Tab: progress  Esc: quit";
#endif
#ifdef __EMSCRIPTEN__
constexpr const char* kCardMissedKeysText = "Enter: the missed  Tab: progress  Esc: menu";
#else
constexpr const char* kCardMissedKeysText = "Enter: the missed  Tab: progress  Esc: quit";
#endif
constexpr int kTitleY = kCardY + 20;
constexpr int kFirstLineY = kCardY + 80;
constexpr int kLineHeight = 30;
// raylib's own font holds Latin-1 and nothing beyond.
constexpr int kLastDefaultFontCharacter = 0xFF;
constexpr float kWordFontSpacing = 2.0f;
constexpr int kSecondsPerMinute = 60;
constexpr int kTextSize = 96;
constexpr float kBorderThickness = 3.0f;
constexpr Color kNewBestColor = {253, 249, 0, 255};
constexpr Color kNotRecordedColor = {160, 160, 160, 255};
constexpr Color kKeysColor = {0, 228, 48, 255};
}  // namespace

Color ResultsCard_LineColor(const ResultsCard& card, int line) {
    switch (line) {
        case kCardTitle:
            return kPanelTitleColor;
        case kCardNote:
            return card.newBest ? kNewBestColor : kNotRecordedColor;
        case kCardKeys:
            return kKeysColor;
        case kCardLesson:
            return card.newLetter != 0 ? kNewBestColor : kPanelTextColor;
        default:
            return kPanelTextColor;
    }
}

namespace {
// A label and its figure.
std::string Figure(const char* label, int value) {
    return std::string(label) + std::to_string(value);
}

// Gives the first reason that applies: the game's verdict, then the results file, then the
// browser's storage. A game that was saved but is no best gives an empty text, and its row on the
// card stays blank.
std::string Note(const ResultsCard& card) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a verdict is added.
    switch (card.verdict) {
        case TallyVerdict::kNoKey:
            return "Not recorded: no key was typed";
        case TallyVerdict::kTooShort:
            return "Not recorded: shorter than 5 s";
        case TallyVerdict::kRecorded:
            break;
    }
    if (!card.recorded) {
        return "Not recorded: the results file cannot be written";
    }
    // Asked each frame: a browser reports its storage's answer a moment
    // after the card shows.
    if (Storage_WriteFailed()) {
        return "Not saved: the browser's storage refused it";
    }
    return card.newBest ? "NEW BEST!" : "";
}

std::string WeakKeysLine(const ResultsCard& card) {
    if (card.weakKeys.empty()) {
        return "Weak keys: none missed this game";
    }
    std::string line = "Weak keys:";
    for (size_t i = 0; i < card.weakKeys.size(); ++i) {
        line += (i == 0 ? " " : ", ") + ResultsCard_KeyShare(card.weakKeys[i]);
    }
    return line;
}

// The limit counts the label too, and counts characters rather than bytes, so Cyrillic words fill
// the line no faster than Latin ones. With six-letter words the line grows 7, 14, 22, 30; a fourth
// word would make 38, over 34, so the line stops at three. The number in brackets is that of all
// missed words, not of those left out.
std::string MissedLine(const ResultsCard& card) {
    if (card.missed.empty()) {
        return "Missed: none";
    }
    std::string line = "Missed:";
    for (size_t i = 0; i < card.missed.size(); ++i) {
        const std::string next = (i == 0 ? " " : ", ") + card.missed[i];
        if (Utf8_Count(line.c_str(), static_cast<int>(line.size())) +
                Utf8_Count(next.c_str(), static_cast<int>(next.size())) >
            kCardMissedChars) {
            return line + " ... (" + std::to_string(card.missed.size()) + ")";
        }
        line += next;
    }
    return line;
}

std::string TextLine(const ResultsCard& card) {
    if (card.textReplay) {
        return "Missed words again: " + std::to_string(card.textWords);
    }
    const std::string name = "Text: " + card.textName;
    if (card.textFinished) {
        return name + ", to the end";
    }
    // textPlace counts from 0 and the player from 1: place 41 of 300 reads "word 42 of 300".
    return name + ", word " + std::to_string(card.textPlace + 1) + " of " +
           std::to_string(card.textWords);
}

std::string LessonLine(const ResultsCard& card) {
    if (card.text) {
        return MissedLine(card);
    }
    if (!card.lesson) {
        return "";
    }
    // Tested before nextLetter, so the game that opens the last letter still announces it instead
    // of saying that every letter is open.
    if (card.newLetter != 0) {
        return "New letter: " + Lesson_LettersText({card.newLetter});
    }
    if (card.nextLetter == 0) {
        return "Every letter is open";
    }
    std::vector<int> lagging = card.lagging;
    // Taken before the cut, while the full count is still known. The min below keeps resize from
    // padding a short list with zeros: 3 letters stay 3, while 7 become 5 followed by " ...". The
    // list is a copy, so the card keeps all of them.
    const bool more = static_cast<int>(lagging.size()) > kCardLaggingShown;
    lagging.resize(std::min<size_t>(lagging.size(), kCardLaggingShown));
    return "Next " + Lesson_LettersText({card.nextLetter}) +
           " when faster: " + Lesson_LettersText(lagging) + (more ? " ..." : "");
}

// Tries text, lesson and weak keys in that order, as LessonLine does for the first two, so the two
// rows describe the same kind of game.
std::string PracticeLine(const ResultsCard& card) {
    if (card.text) {
        return TextLine(card);
    }
    if (card.lesson) {
        return "Letters: " +
               Lesson_LettersShort(card.letters, kCardLettersShown, kCardLettersFirst);
    }
    if (!card.practice) {
        return "Words: All";
    }
    if (card.practised.empty()) {
        return card.keysUnheld ? "Words: All (no word of the list holds a weak key)"
                               : "Words: All (too few tries for weak keys yet)";
    }
    std::string line = "Practised:";
    for (int key : card.practised) {
        line += " " + ResultsCard_KeyName(key);
    }
    return line;
}
}  // namespace

int ResultsCard_LineY(int line) {
    return line == kCardTitle ? kTitleY : kFirstLineY + (line - 1) * kLineHeight;
}

int ResultsCard_LineFontSize(int line) {
    return line == kCardTitle ? kCardTitleFontSize : kCardFontSize;
}

std::string ResultsCard_KeyName(int character) {
    if (character == ' ') {
        return "Space";
    }
    // Zeroed and one byte longer than the longest character, so a zero byte is left to end the
    // text.
    char text[kMaxUtf8Bytes + 1] = {0};
    Utf8_Encode(CaseFold_Upper(character), text);
    return text;
}

std::string ResultsCard_KeyShare(const RankedKey& key) {
    return ResultsCard_KeyName(key.character) + " " +
           std::to_string(KeyStats_MissPercent(key.count)) + " %";
}

bool ResultsCard_NeedsWordFont(const std::string& text) {
    const int size = static_cast<int>(text.size());
    for (int at = 0; at < size;) {
        int codepoint = 0;
        const int bytes = Utf8_Decode(text.data() + at, size - at, &codepoint);
        // Bytes that cannot be decoded also choose the game's font; returning here keeps the loop
        // from standing still on a step of 0. An e with acute, 233, stays in raylib's font, while
        // a Cyrillic letter such as 1096 does not.
        if (bytes == 0 || codepoint > kLastDefaultFontCharacter) {
            return true;
        }
        at += bytes;
    }
    return false;
}

std::string ResultsCard_Time(double seconds) {
    // Seconds are cut, not rounded: 125.9 gives 125 and reads "2:05". A negative time or a NaN
    // fails the comparison and reads "0:00".
    const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
    char text[kTextSize];
    std::snprintf(text, sizeof text, "%d:%02d", whole / kSecondsPerMinute,
                  whole % kSecondsPerMinute);
    return text;
}

std::vector<std::string> ResultsCard_Lines(const ResultsCard& card) {
    // Sized by kCardLineCount, so a CardLine added without a text here shows as a blank row.
    std::vector<std::string> lines(kCardLineCount);
    lines[kCardTitle] = "RESULTS";
    lines[kCardPace] = std::string("Pace: ") + Pace_Name(card.step) + " (" +
                       std::to_string(card.step) + " px a frame)";
    lines[kCardWords] = Figure("Words completed: ", card.tally.wordsCompleted);
    lines[kCardEscaped] = Figure("Words escaped: ", card.tally.wordsEscaped);
    lines[kCardCharacters] = Figure("Characters typed: ", card.tally.acceptedKeys);
    lines[kCardWrong] = Figure("Wrong keys: ", card.tally.wrongKeys);
    lines[kCardTime] = "Time played: " + ResultsCard_Time(card.tally.seconds);
    lines[kCardWpm] = Figure("Words per minute: ", Tally_Wpm(card.tally));
    lines[kCardAccuracy] = Figure("Accuracy: ", Tally_AccuracyPercent(card.tally)) + " %";
    // Zero is a real result and is printed; only a negative best means there is none.
    lines[kCardBest] = card.best >= 0 ? Figure("Best at this pace: ", card.best) + " WPM"
                                      : std::string("Best at this pace: none yet");
    lines[kCardNote] = Note(card);
    lines[kCardWeakKeys] = WeakKeysLine(card);
    lines[kCardPractice] = PracticeLine(card);
    lines[kCardLesson] = LessonLine(card);
    lines[kCardKeys] = card.text && !card.missed.empty() ? kCardMissedKeysText : kCardKeysText;
    return lines;
}

CardChoice ResultsCard_ChoiceAt(const std::string& keysLine, Vector2 point,
                                int (*measure)(const char*, int)) {
    const int size = ResultsCard_LineFontSize(kCardKeys);
    const auto top = static_cast<float>(ResultsCard_LineY(kCardKeys));
    if (point.y < top || point.y >= top + static_cast<float>(size)) {
        return CardChoice::kNone;
    }
    // Each part starts where its key's name does; the parts are in this order.
    const size_t tab = keysLine.find("Tab:");
    const size_t esc = keysLine.find("Esc:");
    const auto startOf = [&](size_t at) {
        // A part starts after the width of all the text before it: if that measures 200 pixels,
        // the part begins at 180 + 200 = 380. The widths match the screen when measure uses
        // raylib's own font, since the keys texts are ASCII and are drawn with DrawText. The
        // blanks between two parts belong to the left one.
        return static_cast<float>(kCardTextX + measure(keysLine.substr(0, at).c_str(), size));
    };
    const float end = startOf(keysLine.size());
    if (point.x < static_cast<float>(kCardTextX) || point.x >= end || tab == std::string::npos ||
        esc == std::string::npos) {
        return CardChoice::kNone;
    }
    // Tested from the right, because a point past the start of "Esc:" is past that of "Tab:" as
    // well.
    if (point.x >= startOf(esc)) {
        return CardChoice::kEscape;
    }
    return point.x >= startOf(tab) ? CardChoice::kTab : CardChoice::kEnter;
}

void ResultsCard_Draw(const ResultsCard& card) {
    DrawRectangle(kCardX, kCardY, kCardWidth, kCardHeight, kPanelColor);
    DrawRectangleLinesEx(Rectangle{static_cast<float>(kCardX), static_cast<float>(kCardY),
                                   static_cast<float>(kCardWidth), static_cast<float>(kCardHeight)},
                         kBorderThickness, kPanelBorderColor);
    const std::vector<std::string> lines = ResultsCard_Lines(card);
    for (int line = 0; line < kCardLineCount; ++line) {
        // The font is chosen for a whole line: one Cyrillic letter in a text's name moves that
        // line to the game's font and leaves the others as they are.
        if (ResultsCard_NeedsWordFont(lines[line])) {
            DrawTextEx(gameFont, lines[line].c_str(),
                       Vector2{static_cast<float>(kCardTextX),
                               static_cast<float>(ResultsCard_LineY(line))},
                       static_cast<float>(ResultsCard_LineFontSize(line)), kWordFontSpacing,
                       ResultsCard_LineColor(card, line));
            continue;
        }
        DrawText(lines[line].c_str(), kCardTextX, ResultsCard_LineY(line),
                 ResultsCard_LineFontSize(line), ResultsCard_LineColor(card, line));
    }
}

void ResultsCard_Frame(const ResultsCard& card) {
    Screen_BeginFrame();
    ClearBackground(Color{0, 0, 0, 255});
    // Painted from back to front, so the lamp must come before the card. The sound note, 30 high
    // at y 6, ends at 36, above the panel's top at 40.
    Fx_LavaLamp(pallete, kScreenWidth, kScreenHeight);
    ResultsCard_Draw(card);
    SoundNote_Draw(kCardSoundNoteY);
    Screen_EndFrame();
}
