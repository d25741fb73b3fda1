// Reads the typing game's results card, or the pace line of its menu, off a
// screenshot without OCR: for each line it renders the line as the game
// would for every candidate figure, with the game's own formatting and
// layout, and takes the candidate whose text pixels match the screenshot's.
// Usage: typist_card_read card SCREENSHOT.png   prints "name value" lines
//        typist_card_read menu SCREENSHOT.png   prints "pace NAME" and "best N"
//        typist_card_read weak SCREENSHOT.png   the card's weak keys when one
//                                               letter or none: "weak_key X"
//                                               ("-" for none), "weak_share N"
//        typist_card_read lesson SCREENSHOT.png the card's lesson line when a
//                                               letter joined: "new_letter X"
//        typist_card_read progress SCREENSHOT.png  the progress chart's points:
//                                               "points N"
// The lines are the game's own in the language the environment names
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), from the catalogues in ./locale and
// the fonts in ./res: run it in the game's working folder. A card shown in
// another language than the one read matches no candidate.
// Exits 1 when a line matches no candidate well.
#include <raylib.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "lang/language.h"
#include "platform/screen.h"
#include "records/pace.h"
#include "records/results.h"
#include "screens/menu.h"
#include "screens/progress.h"
#include "screens/results_card.h"
#include "screens/ui_text.h"
#include "screens/word_font.h"

namespace {
constexpr int kW = kScreenWidth;
constexpr int kH = kScreenHeight;
constexpr int kTolerance = 3;  // per channel
constexpr int kStripHeight = 24;
constexpr int kStripsPerRender = kH / kStripHeight;
constexpr int kStripMargin = 2;  // rows above the text in a strip
// Of a line's text pixels, at most this share may disagree with a reading.
constexpr double kMaxMismatch = 0.02;

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

struct Candidate {
    int value;
    std::string text;
};

struct Reading {
    int value = 0;
    long mismatch = 0;
    long textPixels = 0;
    long runnerUp = 0;  // mismatch of the second-best candidate
};

// The size a line's text is drawn at: the line's own, or smaller to fit.
using LineSize = std::function<int(const std::string&)>;

// Compares the screenshot's line at (x, y) in `colour` with each candidate
// drawn the same way, at its size and dropped to its row's middle as the
// game draws a shrunk line; the best candidate wins.
Reading ReadLine(const Image& shot, const std::vector<Candidate>& candidates, int x, int y,
                 int fontSize, const LineSize& sizeOf, Color colour) {
    const auto* shotPixels = static_cast<const Color*>(shot.data);
    Reading best;
    best.mismatch = -1;
    best.runnerUp = -1;
    RenderTexture2D target = LoadRenderTexture(kW, kH);
    for (size_t first = 0; first < candidates.size(); first += kStripsPerRender) {
        const size_t last = std::min(candidates.size(), first + kStripsPerRender);
        BeginTextureMode(target);
        ClearBackground(BLACK);
        for (size_t i = first; i < last; ++i) {
            const int top = static_cast<int>(i - first) * kStripHeight;
            const int size = sizeOf(candidates[i].text);
            UiText_Draw(candidates[i].text.c_str(), x, top + kStripMargin + (fontSize - size) / 2,
                        size, colour);
        }
        EndTextureMode();
        Image image = LoadImageFromTexture(target.texture);
        ImageFlipVertical(&image);
        ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
        const auto* ref = static_cast<const Color*>(image.data);
        for (size_t i = first; i < last; ++i) {
            const int top = static_cast<int>(i - first) * kStripHeight;
            long mismatch = 0;
            long textPixels = 0;
            for (int row = 0; row < kStripHeight; ++row) {
                const int shotY = y - kStripMargin + row;
                for (int col = 0; col < kW; ++col) {
                    const bool inRef = Near(ref[(top + row) * kW + col], colour);
                    const bool inShot = shotY >= 0 && shotY < shot.height &&
                                        Near(shotPixels[shotY * shot.width + col], colour);
                    textPixels += inRef ? 1 : 0;
                    mismatch += inRef != inShot ? 1 : 0;
                }
            }
            if (best.mismatch < 0 || mismatch < best.mismatch) {
                best.runnerUp = best.mismatch;
                best.value = candidates[i].value;
                best.mismatch = mismatch;
                best.textPixels = textPixels;
            } else if (best.runnerUp < 0 || mismatch < best.runnerUp) {
                best.runnerUp = mismatch;
            }
        }
        UnloadImage(image);
    }
    UnloadRenderTexture(target);
    return best;
}

LineSize CardLineSize(int line) {
    return [line](const std::string& text) { return ResultsCard_FittedSize(text, line); };
}

bool Report(const char* name, const Reading& reading) {
    // An empty line (no mark) reads as no text pixels at all.
    const bool good = reading.mismatch <= static_cast<long>(reading.textPixels * kMaxMismatch) &&
                      reading.runnerUp > reading.mismatch;
    std::printf("%s %d\n", name, reading.value);
    std::fprintf(stderr, "%s: %d, %ld of %ld text pixels off (next best %ld)%s\n", name,
                 reading.value, reading.mismatch, reading.textPixels, reading.runnerUp,
                 good ? "" : " -- NO GOOD MATCH");
    return good;
}

// One figure of the card, tried from `from` to `to`.
bool ReadCardFigure(const Image& shot, const char* name, int line, int from, int to,
                    const std::function<void(ResultsCard&, int)>& set) {
    ResultsCard card{};
    card.step = kDesignPaceStep;
    card.verdict = TallyVerdict::kRecorded;
    card.recorded = true;
    std::vector<Candidate> candidates;
    for (int value = from; value <= to; ++value) {
        set(card, value);
        candidates.push_back({value, ResultsCard_Lines(card)[line]});
    }
    const Reading reading = ReadLine(shot, candidates, kCardTextX, ResultsCard_LineY(line),
                                     ResultsCard_LineFontSize(line), CardLineSize(line),
                                     ResultsCard_LineColor(card, line));
    return Report(name, reading);
}

bool ReadCard(const Image& shot) {
    bool good = true;
    good &= ReadCardFigure(shot, "words", kCardWords, 0, 200,
                           [](ResultsCard& c, int v) { c.tally.wordsCompleted = v; });
    good &= ReadCardFigure(shot, "escaped", kCardEscaped, 0, 200,
                           [](ResultsCard& c, int v) { c.tally.wordsEscaped = v; });
    good &= ReadCardFigure(shot, "characters", kCardCharacters, 0, 999,
                           [](ResultsCard& c, int v) { c.tally.acceptedKeys = v; });
    good &= ReadCardFigure(shot, "wrong", kCardWrong, 0, 200,
                           [](ResultsCard& c, int v) { c.tally.wrongKeys = v; });
    good &= ReadCardFigure(shot, "seconds", kCardTime, 0, 1200,
                           [](ResultsCard& c, int v) { c.tally.seconds = v; });
    // The card computes these two from the tally; a tally that gives each
    // value stands in for the candidate.
    good &= ReadCardFigure(shot, "wpm", kCardWpm, 0, 300, [](ResultsCard& c, int v) {
        c.tally.acceptedKeys = v * kCharsPerWord;
        c.tally.seconds = 60.0;
    });
    good &= ReadCardFigure(shot, "accuracy", kCardAccuracy, 0, 100, [](ResultsCard& c, int v) {
        c.tally.acceptedKeys = v;
        c.tally.wrongKeys = 100 - v;
    });
    good &=
        ReadCardFigure(shot, "best", kCardBest, -1, 300, [](ResultsCard& c, int v) { c.best = v; });
    good &= ReadCardFigure(shot, "new_best", kCardNote, 0, 1,
                           [](ResultsCard& c, int v) { c.newBest = v == 1; });
    good &= ReadCardFigure(shot, "pace_step", kCardPace, 1, 30,
                           [](ResultsCard& c, int v) { c.step = v; });
    return good;
}

bool ReadMenu(const Image& shot) {
    // Every named pace with every best, and none.
    std::vector<Candidate> candidates;
    char line[96];
    for (int pace = 0; pace < kPaceCount; ++pace) {
        for (int best = -1; best <= 300; ++best) {
            ResultsBook book;
            if (best >= 0) {
                book.bestWpm[kPaces[pace].step] = best;
            }
            Menu_SetPace(kPaces[pace].step, &book);
            Menu_PaceLine(line, sizeof line);
            candidates.push_back({pace * 1000 + best + 1, line});
        }
    }
    Reading reading = ReadLine(
        shot, candidates, kScreenWidth / 2 - 50, kScreenHeight - kPaceLineOffsetY,
        kPaceLineFontSize, [](const std::string& text) { return Menu_LineSize(text.c_str()); },
        Color{253, 249, 0, 255});  // the pace line's yellow
    const int pace = reading.value / 1000;
    const int best = reading.value % 1000 - 1;
    std::printf("pace %s\n", kPaces[pace].name);
    reading.value = best;
    return Report("best", reading);
}
// The weak-keys line of the card: no key, or one letter with its share.
bool ReadWeak(const Image& shot) {
    ResultsCard card{};
    card.step = kDesignPaceStep;
    card.verdict = TallyVerdict::kRecorded;
    card.recorded = true;
    std::vector<Candidate> candidates;
    candidates.push_back({0, ResultsCard_Lines(card)[kCardWeakKeys]});
    for (int letter = 'a'; letter <= 'z'; ++letter) {
        for (int share = 1; share <= 100; ++share) {
            KeyCount count;
            count.wrong = share;
            count.right = 100 - share;
            card.weakKeys = {{letter, count}};
            candidates.push_back({letter * 1000 + share, ResultsCard_Lines(card)[kCardWeakKeys]});
        }
    }
    const Reading reading =
        ReadLine(shot, candidates, kCardTextX, ResultsCard_LineY(kCardWeakKeys),
                 ResultsCard_LineFontSize(kCardWeakKeys), CardLineSize(kCardWeakKeys),
                 ResultsCard_LineColor(card, kCardWeakKeys));
    const int letter = reading.value / 1000;
    std::printf("weak_key %c\n", letter == 0 ? '-' : letter - 'a' + 'A');
    Reading share = reading;
    share.value = reading.value % 1000;
    return Report("weak_share", share);
}

// The lesson line of the card, "New letter: X", for each letter.
bool ReadLesson(const Image& shot) {
    ResultsCard card{};
    card.step = kDesignPaceStep;
    card.verdict = TallyVerdict::kRecorded;
    card.recorded = true;
    card.lesson = true;
    std::vector<Candidate> candidates;
    for (int letter = 'a'; letter <= 'z'; ++letter) {
        card.newLetter = letter;
        candidates.push_back({letter, ResultsCard_Lines(card)[kCardLesson]});
    }
    const Reading reading =
        ReadLine(shot, candidates, kCardTextX, ResultsCard_LineY(kCardLesson),
                 ResultsCard_LineFontSize(kCardLesson), CardLineSize(kCardLesson),
                 ResultsCard_LineColor(card, kCardLesson));
    std::printf("new_letter %c\n", reading.value - 'a' + 'A');
    return Report("new_letter_code", reading);
}

// Patches of the points' colour in and around the chart, 8-connected.
bool ReadProgress(const Image& shot) {
    const auto* pixels = static_cast<const Color*>(shot.data);
    const int x0 = kChartX - 10;
    const int y0 = kChartY - 10;
    const int x1 = kChartX + kChartWidth + 10;
    const int y1 = kChartY + kChartHeight + 10;
    std::vector<char> seen(static_cast<size_t>(shot.width) * shot.height, 0);
    int points = 0;
    auto isPoint = [&](int x, int y) { return Near(pixels[y * shot.width + x], kChartPointColor); };
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (seen[y * shot.width + x] || !isPoint(x, y)) {
                continue;
            }
            points += 1;
            std::vector<std::pair<int, int>> stack = {{x, y}};
            seen[y * shot.width + x] = 1;
            while (!stack.empty()) {
                const auto at = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = at.first + dx;
                        const int ny = at.second + dy;
                        if (nx >= x0 && nx < x1 && ny >= y0 && ny < y1 &&
                            !seen[ny * shot.width + nx] && isPoint(nx, ny)) {
                            seen[ny * shot.width + nx] = 1;
                            stack.push_back({nx, ny});
                        }
                    }
                }
            }
        }
    }
    std::printf("points %d\n", points);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "card" && mode != "menu" && mode != "weak" && mode != "lesson" &&
        mode != "progress") {
        std::fprintf(stderr, "usage: %s card|menu|weak|lesson|progress SCREENSHOT.png\n", argv[0]);
        return 2;
    }
    SetTraceLogLevel(LOG_WARNING);
    SetConfigFlags(FLAG_WINDOW_HIDDEN);
    InitWindow(kW, kH, "card reader");
    lang::useLanguage("typist", "");
    UiText_Load(kFallbackFontFile);
    Image shot = LoadImage(argv[2]);
    if (shot.data == nullptr || shot.width < kW || shot.height < kH) {
        std::fprintf(stderr, "typist_card_read: cannot read %s\n", argv[2]);
        return 2;
    }
    ImageFormat(&shot, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    const bool good = mode == "card"     ? ReadCard(shot)
                      : mode == "menu"   ? ReadMenu(shot)
                      : mode == "weak"   ? ReadWeak(shot)
                      : mode == "lesson" ? ReadLesson(shot)
                                         : ReadProgress(shot);
    UnloadImage(shot);
    UiText_Unload();
    CloseWindow();
    return good ? 0 : 1;
}
