#include "screens/results_card.h"

#include <raylib.h>

#include <algorithm>
#include <cstdio>

#include "lang/translate.h"
#include "look/fx.h"
#include "look/panel_colors.h"
#include "platform/screen.h"
#include "records/pace.h"
#include "records/storage.h"
#include "screens/game.h"
#include "screens/sound_note.h"
#include "screens/ui_text.h"
#include "words/case_fold.h"
#include "words/lesson.h"
#include "words/utf8.h"

namespace {
// The keys line's three parts, each a click's target. A page in a browser
// has nothing to quit to: there Escape goes back to the menu.
constexpr const char* kCardEnterText = TR_NOOP("Enter: play again");
constexpr const char* kCardEnterMissedText = TR_NOOP("Enter: the missed");
constexpr const char* kCardTabText = TR_NOOP("Tab: progress");
#ifdef __EMSCRIPTEN__
constexpr const char* kCardEscapeText = TR_NOOP("Esc: menu");
#else
constexpr const char* kCardEscapeText = TR_NOOP("Esc: quit");
#endif
constexpr const char* kCardKeysGap = "  ";
constexpr int kTitleY = kCardY + 20;
constexpr int kFirstLineY = kCardY + 80;
constexpr int kLineHeight = 30;
// raylib's own font holds Latin-1 and nothing beyond.
constexpr int kLastDefaultFontCharacter = 0xFF;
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
std::string Note(const ResultsCard& card) {
    switch (card.verdict) {
        case TallyVerdict::kNoKey:
            return Tr("Not recorded: no key was typed");
        case TallyVerdict::kTooShort:
            return Tr("Not recorded: shorter than 5 s");
        case TallyVerdict::kRecorded:
            break;
    }
    if (!card.recorded) {
        return Tr("Not recorded: the results file cannot be written");
    }
    // Asked each frame: a browser reports its storage's answer a moment
    // after the card shows.
    if (Storage_WriteFailed()) {
        return Tr("Not saved: the browser's storage refused it");
    }
    return card.newBest ? Tr("NEW BEST!") : "";
}

std::string WeakKeysLine(const ResultsCard& card) {
    if (card.weakKeys.empty()) {
        return Tr("Weak keys: none missed this game");
    }
    std::string keys;
    for (size_t i = 0; i < card.weakKeys.size(); ++i) {
        keys += (i == 0 ? "" : ", ") + ResultsCard_KeyShare(card.weakKeys[i]);
    }
    return formatText(Tr("Weak keys: %s"), keys.c_str());
}

std::string MissedLine(const ResultsCard& card) {
    if (card.missed.empty()) {
        return Tr("Missed: none");
    }
    // The label's own length counts, so that a longer word for it leaves
    // fewer of the words on the line.
    const std::string label = formatText(Tr("Missed: %s"), "");
    std::string words;
    for (size_t i = 0; i < card.missed.size(); ++i) {
        const std::string next = (i == 0 ? "" : ", ") + card.missed[i];
        if (Utf8_Count(label.c_str(), static_cast<int>(label.size())) +
                Utf8_Count(words.c_str(), static_cast<int>(words.size())) +
                Utf8_Count(next.c_str(), static_cast<int>(next.size())) >
            kCardMissedChars) {
            const std::string more = words + " ... (" + std::to_string(card.missed.size()) + ")";
            return formatText(Tr("Missed: %s"), more.c_str());
        }
        words += next;
    }
    return formatText(Tr("Missed: %s"), words.c_str());
}

std::string TextLine(const ResultsCard& card) {
    if (card.textReplay) {
        return formatText(Tr("Missed words again: %d"), card.textWords);
    }
    if (card.textFinished) {
        return formatText(Tr("Text: %s, to the end"), card.textName.c_str());
    }
    return formatText(Tr("Text: %s, word %d of %d"), card.textName.c_str(), card.textPlace + 1,
                      card.textWords);
}

std::string LessonLine(const ResultsCard& card) {
    if (card.text) {
        return MissedLine(card);
    }
    if (!card.lesson) {
        return "";
    }
    if (card.newLetter != 0) {
        return formatText(Tr("New letter: %s"), Lesson_LettersText({card.newLetter}).c_str());
    }
    if (card.nextLetter == 0) {
        return Tr("Every letter is open");
    }
    std::vector<int> lagging = card.lagging;
    const bool more = static_cast<int>(lagging.size()) > kCardLaggingShown;
    lagging.resize(std::min<size_t>(lagging.size(), kCardLaggingShown));
    const std::string slow = Lesson_LettersText(lagging) + (more ? " ..." : "");
    return formatText(Tr("Next %s when faster: %s"), Lesson_LettersText({card.nextLetter}).c_str(),
                      slow.c_str());
}

std::string PracticeLine(const ResultsCard& card) {
    if (card.text) {
        return TextLine(card);
    }
    if (card.lesson) {
        return formatText(
            Tr("Letters: %s"),
            Lesson_LettersShort(card.letters, kCardLettersShown, kCardLettersFirst).c_str());
    }
    if (!card.practice) {
        return Tr("Words: All");
    }
    if (card.practised.empty()) {
        return card.keysUnheld ? Tr("Words: All (no word of the list holds a weak key)")
                               : Tr("Words: All (too few tries for weak keys yet)");
    }
    std::string keys;
    for (int key : card.practised) {
        keys += (keys.empty() ? "" : " ") + ResultsCard_ShownKeyName(key);
    }
    return formatText(Tr("Practised: %s"), keys.c_str());
}
}  // namespace

int ResultsCard_LineY(int line) {
    return line == kCardTitle ? kTitleY : kFirstLineY + (line - 1) * kLineHeight;
}

int ResultsCard_LineFontSize(int line) {
    return line == kCardTitle ? kCardTitleFontSize : kCardFontSize;
}

int ResultsCard_FittedSize(const std::string& text, int line) {
    return UiText_FitSize(text.c_str(), ResultsCard_LineFontSize(line), kCardTextWidth);
}

void ResultsCard_DrawLine(const std::string& text, int line, Color colour) {
    const int size = ResultsCard_FittedSize(text, line);
    // A shrunk line keeps the middle of its row.
    const int drop = (ResultsCard_LineFontSize(line) - size) / 2;
    UiText_Draw(text.c_str(), kCardTextX, ResultsCard_LineY(line) + drop, size, colour);
}

std::string ResultsCard_KeyName(int character) {
    if (character == ' ') {
        return "Space";
    }
    char text[kMaxUtf8Bytes + 1] = {0};
    Utf8_Encode(CaseFold_Upper(character), text);
    return text;
}

std::string ResultsCard_ShownKeyName(int character) {
    return character == ' ' ? std::string(Tr("Space")) : ResultsCard_KeyName(character);
}

std::string ResultsCard_KeyShare(const RankedKey& key) {
    return ResultsCard_ShownKeyName(key.character) + " " +
           std::to_string(KeyStats_MissPercent(key.count)) + " %";
}

bool ResultsCard_NeedsWordFont(const std::string& text) {
    const int size = static_cast<int>(text.size());
    for (int at = 0; at < size;) {
        int codepoint = 0;
        const int bytes = Utf8_Decode(text.data() + at, size - at, &codepoint);
        if (bytes == 0 || codepoint > kLastDefaultFontCharacter) {
            return true;
        }
        at += bytes;
    }
    return false;
}

std::string ResultsCard_ListLabels() {
    std::string labels;
    for (const char* label :
         {Tr("Weak keys: %s"), Tr("Missed: %s"), Tr("Practised: %s"), Tr("Letters: %s"),
          Tr("New letter: %s"), Tr("Next %s when faster: %s"), Tr("Space"),
          Tr("Text: %s, to the end"), Tr("Text: %s, word %d of %d")}) {
        labels += label;
    }
    return labels;
}

std::string ResultsCard_Time(double seconds) {
    const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
    char text[kTextSize];
    std::snprintf(text, sizeof text, "%d:%02d", whole / kSecondsPerMinute,
                  whole % kSecondsPerMinute);
    return text;
}

std::vector<std::string> ResultsCard_Lines(const ResultsCard& card) {
    std::vector<std::string> lines(kCardLineCount);
    lines[kCardTitle] = Tr("RESULTS");
    lines[kCardPace] =
        formatText(Tr("Pace: %s (%d px a frame)"), Pace_ShownName(card.step), card.step);
    lines[kCardWords] = formatText(Tr("Words completed: %d"), card.tally.wordsCompleted);
    lines[kCardEscaped] = formatText(Tr("Words escaped: %d"), card.tally.wordsEscaped);
    lines[kCardCharacters] = formatText(Tr("Characters typed: %d"), card.tally.acceptedKeys);
    lines[kCardWrong] = formatText(Tr("Wrong keys: %d"), card.tally.wrongKeys);
    lines[kCardTime] =
        formatText(Tr("Time played: %s"), ResultsCard_Time(card.tally.seconds).c_str());
    lines[kCardWpm] = formatText(Tr("Words per minute: %d"), Tally_Wpm(card.tally));
    lines[kCardAccuracy] = formatText(Tr("Accuracy: %d %%"), Tally_AccuracyPercent(card.tally));
    lines[kCardBest] = card.best >= 0 ? formatText(Tr("Best at this pace: %d WPM"), card.best)
                                      : std::string(Tr("Best at this pace: none yet"));
    lines[kCardNote] = Note(card);
    lines[kCardWeakKeys] = WeakKeysLine(card);
    lines[kCardPractice] = PracticeLine(card);
    lines[kCardLesson] = LessonLine(card);
    lines[kCardKeys] =
        std::string(Tr(card.text && !card.missed.empty() ? kCardEnterMissedText : kCardEnterText)) +
        kCardKeysGap + Tr(kCardTabText) + kCardKeysGap + Tr(kCardEscapeText);
    return lines;
}

CardChoice ResultsCard_ChoiceAt(const std::string& keysLine, Vector2 point,
                                int (*measure)(const char*, int)) {
    // Where the line is drawn: shrunk to its room, on its row's middle.
    const int full = ResultsCard_LineFontSize(kCardKeys);
    int size = full;
    while (size > kUiTextSmallest && measure(keysLine.c_str(), size) > kCardTextWidth) {
        --size;
    }
    // As the line is drawn: whole pixels down to its row's middle.
    const int lineTop = ResultsCard_LineY(kCardKeys) + (full - size) / 2;
    const auto top = static_cast<float>(lineTop);
    if (point.y < top || point.y >= top + static_cast<float>(size)) {
        return CardChoice::kNone;
    }
    // Each part starts where its key's name does; the parts are in this order.
    const size_t tab = keysLine.find(Tr(kCardTabText));
    const size_t esc = keysLine.find(Tr(kCardEscapeText), tab == std::string::npos ? 0 : tab);
    const auto startOf = [&](size_t at) {
        return static_cast<float>(kCardTextX + measure(keysLine.substr(0, at).c_str(), size));
    };
    const float end = startOf(keysLine.size());
    if (point.x < static_cast<float>(kCardTextX) || point.x >= end || tab == std::string::npos ||
        esc == std::string::npos) {
        return CardChoice::kNone;
    }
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
        ResultsCard_DrawLine(lines[line], line, ResultsCard_LineColor(card, line));
    }
}

void ResultsCard_Frame(const ResultsCard& card) {
    Screen_BeginFrame();
    ClearBackground(Color{0, 0, 0, 255});
    Fx_LavaLamp(pallete, kScreenWidth, kScreenHeight);
    ResultsCard_Draw(card);
    SoundNote_Draw(kCardSoundNoteY);
    Screen_EndFrame();
}
