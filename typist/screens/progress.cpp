/*
 * Shows a player's recent typing results as a chart, with their weakest keys below, and keeps the
 * screen up until the player goes back. Progress_Loop calls Progress_Open, which gathers the games
 * and keys into variables shared by the whole screen, lays out the chart and loads a font.
 * Progress_Frame draws from those variables once per pass, and Progress_Close unloads the font at
 * the end. The axis, chart and text builders work from their arguments without that shared state.
 * The lesson line is kept separately: Progress_SetLesson stores it, and it outlasts opening and
 * closing the screen.
 */
#include "screens/progress.h"

#include <raylib.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "look/panel_colors.h"
#include "platform/screen.h"
#include "records/pace.h"
#include "screens/game.h"
#include "screens/results_card.h"
#include "screens/word_font.h"
#include "sound/sounds.h"
#include "words/case_fold.h"
#include "words/lesson.h"

namespace {
constexpr int kPercent = 100;
constexpr int kDateLength = 10;  // "YYYY-MM-DD" of "YYYY-MM-DD HH:MM:SS"
// Steps of 1, 2, 2.5 and 5 times a power of ten, as charts round them.
constexpr int kStepMantissas[] = {10, 20, 25, 50};
// Keeps an axis for very slow games from being labelled at every single word per minute.
constexpr int kMinAxisStep = 2;

constexpr int kPanelX = 20;
constexpr int kPanelY = 15;
constexpr int kPanelWidth = 760;
constexpr int kPanelHeight = 570;
constexpr float kBorderThickness = 3.0f;
constexpr int kTitleX = 40;
constexpr int kTitleY = 28;
constexpr int kTitleFontSize = 40;
constexpr int kFontSize = 20;
constexpr int kSubtitleX = 300;
constexpr int kSubtitleY = 42;
constexpr int kAxisLabelGap = 8;
// The dates end at 110 + 220 + 8 + 20 = 358 and the keys' heading starts at 400 - 32 = 368, so
// moving the chart or the list must keep that gap.
constexpr int kDateY = kChartY + kChartHeight + 8;
constexpr int kLegendY = kChartY - 24;
constexpr int kKeysHeadingY = kKeysListY - 32;
constexpr int kFooterY = 555;
constexpr int kKeyFiguresX = 50;
constexpr float kLineThickness = 2.0f;
constexpr float kBestRingRadius = 10.0f;
constexpr float kAccuracyDotRadius = 3.0f;
constexpr float kKeyFontSize = 30.0f;
constexpr float kKeyFontSpacing = 1.0f;
// Must stay an exact half: with an odd kProgressWeakKeys the last key would land in a third
// column, past the end of kKeysColumnX.
constexpr int kKeysPerColumn = kProgressWeakKeys / 2;
// snprintf cuts longer text to fit. The keys' heading, at some 60 characters, is the longest
// written into such a buffer.
constexpr int kTextSize = 96;
constexpr float kLessonSpacing = 2.0f;
constexpr int kLessonMargin = 20;  // from the panel's right edge

constexpr Color kBackground = {10, 8, 20, 255};
constexpr Color kDimColor = {160, 160, 160, 255};
constexpr Color kGridColor = {60, 54, 90, 255};
constexpr Color kWpmLineColor = {253, 249, 0, 255};
constexpr Color kAccuracyColor = {0, 228, 48, 255};
constexpr Color kBestColor = {255, 109, 194, 255};

// What the screen shows, kept from Progress_Open.
int shownStep = 0;
// Built from shownGames in the same order, so one index, such as chart.best, names the same game
// in both. Replace the two together.
ProgressChart chart;
std::deque<RecentGame> shownGames;
std::vector<RankedKey> weakest;
// Owned by this screen from Progress_Open to Progress_Close.
Font keysFont{};

float ChartBottom() {
    return static_cast<float>(kChartY + kChartHeight);
}

// Spreads the games evenly between the insets: the second of three lies at 102 + 596 * 1 / 2 =
// 400. A lone game goes to the middle, which also avoids dividing by count - 1 = 0.
float PointX(int index, int count) {
    const float left = static_cast<float>(kChartX + kChartInset);
    const float width = static_cast<float>(kChartWidth - 2 * kChartInset);
    if (count <= 1) {
        return left + width / 2.0f;
    }
    return left + width * static_cast<float>(index) / static_cast<float>(count - 1);
}

// Screen y grows downwards, so the height is taken off the bottom edge: 40 on an axis up to 80
// gives 330 - 220 * 40 / 80 = 220. top must not be 0.
float ValueY(int64_t value, int64_t top) {
    return ChartBottom() -
           static_cast<float>(kChartHeight) * static_cast<float>(value) / static_cast<float>(top);
}

// Needs a chart made by Progress_Chart: with the default axisStep of 0 the first loop would not
// end. Progress_Frame comes here only when there are games to show.
void DrawAxis() {
    DrawRectangle(kChartX, kChartY, kChartWidth, kChartHeight, kBackground);
    char label[kTextSize];
    for (int64_t value = 0; value <= chart.axisMax; value += chart.axisStep) {
        // The line's own y; the label is moved up by half the font size to centre on it.
        const int y = static_cast<int>(ValueY(value, chart.axisMax));
        DrawLine(kChartX, y, kChartX + kChartWidth, y, kGridColor);
        std::snprintf(label, sizeof label, "%" PRId64, value);
        DrawText(label, kChartX - kAxisLabelGap - MeasureText(label, kFontSize), y - kFontSize / 2,
                 kFontSize, kWpmLineColor);
    }
    // Accuracy's own scale on the right.
    for (int percent : {0, kPercent / 2, kPercent}) {
        std::snprintf(label, sizeof label, "%d %%", percent);
        DrawText(label, kChartX + kChartWidth + kAxisLabelGap,
                 static_cast<int>(ValueY(percent, kPercent)) - kFontSize / 2, kFontSize,
                 kAccuracyColor);
    }
    DrawText("WPM", kChartX, kLegendY, kFontSize, kWpmLineColor);
    DrawText("accuracy", kChartX + kChartWidth - MeasureText("accuracy", kFontSize), kLegendY,
             kFontSize, kAccuracyColor);
}

// The order is the layering: accuracy first, the words per minute line over it, then the ring and
// its label, and the squares last so that no line or text hides a point.
void DrawGames() {
    const size_t count = chart.wpm.size();
    for (size_t i = 1; i < count; ++i) {
        DrawLineEx(chart.accuracy[i - 1], chart.accuracy[i], kLineThickness, kAccuracyColor);
    }
    for (const Vector2& point : chart.accuracy) {
        DrawCircleV(point, kAccuracyDotRadius, kAccuracyColor);
    }
    for (size_t i = 1; i < count; ++i) {
        DrawLineEx(chart.wpm[i - 1], chart.wpm[i], kLineThickness, kWpmLineColor);
    }
    if (chart.best >= 0) {
        const Vector2 best = chart.wpm[static_cast<size_t>(chart.best)];
        DrawCircleLinesV(best, kBestRingRadius, kBestColor);
        char label[kTextSize];
        std::snprintf(label, sizeof label, "best %d",
                      shownGames[static_cast<size_t>(chart.best)].wpm);
        const int width = MeasureText(label, kFontSize);
        // Centred on the point, then pushed back inside the chart's edges: a label 80 wide over a
        // point at x = 102 would start at 62, so it starts at 90.
        int x = static_cast<int>(best.x) - width / 2;
        x = x < kChartX                         ? kChartX
            : x + width > kChartX + kChartWidth ? kChartX + kChartWidth - width
                                                : x;
        // Above the point, or below it when the point is at the top.
        const int above = static_cast<int>(best.y - kBestRingRadius) - kFontSize;
        // For a point on the top edge, y = 110, the label would start at 80, over the legend, so
        // it goes to 120 instead.
        const int y = above < kChartY ? static_cast<int>(best.y + kBestRingRadius) : above;
        DrawText(label, x, y, kFontSize, kBestColor);
    }
    const float half = kChartPointSize / 2.0f;
    for (const Vector2& point : chart.wpm) {
        DrawRectangleV(
            Vector2{point.x - half, point.y - half},
            Vector2{static_cast<float>(kChartPointSize), static_cast<float>(kChartPointSize)},
            kChartPointColor);
    }
    DrawText(chart.firstDate.c_str(), kChartX, kDateY, kFontSize, kDimColor);
    // With one game both dates are the same day, so one is enough.
    if (count > 1) {
        DrawText(chart.lastDate.c_str(),
                 kChartX + kChartWidth - MeasureText(chart.lastDate.c_str(), kFontSize), kDateY,
                 kFontSize, kDimColor);
    }
}

void DrawNoGames() {
    DrawRectangle(kChartX, kChartY, kChartWidth, kChartHeight, kBackground);
    DrawText("No game recorded at this pace yet.", kChartX + 20, kChartY + 70, kFontSize,
             kPanelTextColor);
    DrawText("Play a game of 5 s or more and end it with Escape:", kChartX + 20, kChartY + 110,
             kFontSize, kDimColor);
    DrawText("it shows here as a point of the chart.", kChartX + 20, kChartY + 140, kFontSize,
             kDimColor);
}

// Fills the first column from top to bottom, then the second. With five keys to a column, index 7
// is column 1, row 2: x = 430, y = 400 + 2 * 30 = 460.
void DrawKeys() {
    char heading[kTextSize];
    std::snprintf(heading, sizeof heading,
                  "Weakest keys of all games (missed, mean time; %d tries or more)",
                  kHistoryMinTries);
    DrawText(heading, kTitleX, kKeysHeadingY, kFontSize, kPanelTextColor);
    if (weakest.empty()) {
        DrawText("No key tried often enough yet: keep playing.", kKeysColumnX[0], kKeysListY,
                 kFontSize, kDimColor);
        return;
    }
    for (size_t i = 0; i < weakest.size(); ++i) {
        const int column = static_cast<int>(i) / kKeysPerColumn;
        const int x = kKeysColumnX[column];
        const int y = kKeysListY + (static_cast<int>(i) % kKeysPerColumn) * kKeysRowHeight;
        const std::string name = ResultsCard_KeyName(weakest[i].character);
        // The name is drawn in keysFont because a key's letter may be missing from raylib's own
        // font; the figures need nothing beyond ASCII.
        DrawTextEx(keysFont, name.c_str(), Vector2{static_cast<float>(x), static_cast<float>(y)},
                   kKeyFontSize, kKeyFontSpacing, kBestColor);
        DrawText(Progress_KeyFigures(weakest[i]).c_str(), x + kKeyFiguresX, y + 5, kFontSize,
                 kPanelTextColor);
    }
}
}  // namespace

// Tries the steps in rising order and returns the first whose kChartMaxLines multiples reach
// maxValue, so kStepMantissas must stay sorted. For 63, a step of 10 reaches 50, too low, and 20
// reaches 100, so the answer is 20. A maxValue of 0 gives the smallest step, 2.
int64_t Progress_AxisStep(int maxValue) {
    // In 64 bits: the step for the largest int is 500,000,000, and the
    // scale that looks past it would not fit an int.
    for (int64_t scale = 1;; scale *= 10) {
        for (int mantissa : kStepMantissas) {
            // The mantissas are ten times the real factors, so that 2.5 can be held as a whole
            // number. At scale 1 it is cut to 2, which merely repeats the step before it.
            const int64_t step = mantissa * scale / 10;
            if (step < kMinAxisStep) {
                continue;
            }
            if (step * kChartMaxLines >= maxValue) {
                return step;
            }
        }
    }
}

// Works out every position before any drawing. An empty list gives no points, best = -1 and empty
// dates, but still a usable axis.
ProgressChart Progress_Chart(const std::deque<RecentGame>& games) {
    ProgressChart made;
    int most = 0;  // a count the file held: up to INT_MAX
    for (size_t i = 0; i < games.size(); ++i) {
        // The strict comparison keeps the earliest of equally fast games.
        if (made.best < 0 || games[i].wpm > games[static_cast<size_t>(made.best)].wpm) {
            made.best = static_cast<int>(i);
        }
        most = games[i].wpm > most ? games[i].wpm : most;
    }
    // The axis top is rounded up to a whole step: for a fastest game of 63 the step is 20 and the
    // top (63 + 19) / 20 * 20 = 80.
    made.axisStep = Progress_AxisStep(most);
    // Whole steps up to the fastest game, and at least one step.
    made.axisMax = (most + made.axisStep - 1) / made.axisStep * made.axisStep;
    // With no games, or all of them at 0, the rounding gives 0, and ValueY would divide by it.
    if (made.axisMax == 0) {
        made.axisMax = made.axisStep;
    }
    const int count = static_cast<int>(games.size());
    for (int i = 0; i < count; ++i) {
        const RecentGame& game = games[static_cast<size_t>(i)];
        made.wpm.push_back(Vector2{PointX(i, count), ValueY(game.wpm, made.axisMax)});
        // Scaled against 100 rather than axisMax, to match the percentages DrawAxis writes on the
        // right.
        made.accuracy.push_back(Vector2{PointX(i, count), ValueY(game.accuracy, kPercent)});
    }
    // front and back are undefined on an empty deque.
    if (!games.empty()) {
        made.firstDate = games.front().date.substr(0, kDateLength);
        made.lastDate = games.back().date.substr(0, kDateLength);
    }
    return made;
}

// Pads the numbers to a fixed count of characters: 40 % and 310 ms give " 40 % missed   310 ms".
std::string Progress_KeyFigures(const RankedKey& key) {
    char text[kTextSize];
    // A key never typed right has no time to show: "0 ms" would read as fast.
    if (key.count.timed == 0) {
        std::snprintf(text, sizeof text, "%3d %% missed", KeyStats_MissPercent(key.count));
    } else {
        std::snprintf(text, sizeof text, "%3d %% missed  %4" PRId64 " ms",
                      KeyStats_MissPercent(key.count), KeyStats_MeanMilliseconds(key.count));
    }
    return text;
}

std::string Progress_Subtitle(int step, int games) {
    const std::string pace = std::string("Pace: ") + Pace_Name(step);
    if (games == 0) {
        return pace + ", no game yet";
    }
    if (games == 1) {
        return pace + ", one game";
    }
    return pace + ", the last " + std::to_string(games) + " games";
}

// Asks for all of printable ASCII, then both cases of each key. Forms within ASCII are skipped, as
// the first loop has added them. The caller unloads the font.
Font Progress_LoadKeysFont(const std::vector<int>& keys) {
    std::vector<int> codepoints;
    for (int c = kFirstAsciiGlyph; c <= kLastAsciiGlyph; ++c) {
        codepoints.push_back(c);
    }
    for (int key : keys) {
        for (int form : {CaseFold_Upper(key), CaseFold_Lower(key)}) {
            if (form > kLastAsciiGlyph) {
                codepoints.push_back(form);
            }
        }
    }
    return WordFont_Load(kGameFontFile, kFallbackFontFile, codepoints);
}

namespace {
// Empty means that no lesson line is drawn. It holds until the next Progress_SetLesson, which
// clears it when given no letters.
std::string lessonLine;
}  // namespace

void Progress_SetLesson(const std::vector<int>& letters, int newLetter) {
    lessonLine = Progress_LessonLine(letters, newLetter);
}

// No letters means no lesson, and newLetter is then ignored. A newLetter of 0 means that the last
// game opened none.
std::string Progress_LessonLine(const std::vector<int>& letters, int newLetter) {
    if (letters.empty()) {
        return "";
    }
    std::string line =
        "Lesson: " + Lesson_LettersShort(letters, kProgressLettersShown, kProgressLettersFirst);
    if (newLetter != 0) {
        line += "  New letter: " + Lesson_LettersText({newLetter});
    }
    return line;
}

// Pair each call with Progress_Close: a second call in between would overwrite keysFont without
// unloading it. A null results or keys simply leaves that half of the screen empty.
void Progress_Open(const ResultsBook* results, const KeyTable* keys, int step) {
    shownStep = step;
    // Kept as the screen's own copy, so the frames don't read the results book again.
    shownGames = results != nullptr ? Results_Recent(*results, step) : std::deque<RecentGame>{};
    chart = Progress_Chart(shownGames);
    weakest = keys != nullptr ? KeyStats_Weakest(*keys, kHistoryMinTries, kProgressWeakKeys, false)
                              : std::vector<RankedKey>{};
    std::vector<int> characters;
    characters.reserve(weakest.size());
    for (const RankedKey& key : weakest) {
        characters.push_back(key.character);
    }
    // Has to come after the ranking, since the font is loaded for just the characters found there.
    keysFont = Progress_LoadKeysFont(characters);
    std::printf("PROGRESS: %d games, %d keys\n", static_cast<int>(shownGames.size()),
                static_cast<int>(weakest.size()));
}

// Call it between Progress_Open and Progress_Close. All drawing has to stay between
// Screen_BeginFrame and Screen_EndFrame.
void Progress_Frame() {
    Screen_BeginFrame();
    ClearBackground(kBackground);
    DrawRectangle(kPanelX, kPanelY, kPanelWidth, kPanelHeight, kPanelColor);
    DrawRectangleLinesEx(
        Rectangle{static_cast<float>(kPanelX), static_cast<float>(kPanelY),
                  static_cast<float>(kPanelWidth), static_cast<float>(kPanelHeight)},
        kBorderThickness, kPanelBorderColor);
    DrawText("PROGRESS", kTitleX, kTitleY, kTitleFontSize, kPanelTitleColor);
    const std::string subtitle = Progress_Subtitle(shownStep, static_cast<int>(shownGames.size()));
    DrawText(subtitle.c_str(), kSubtitleX, kSubtitleY, kFontSize, kPanelTextColor);
    if (shownGames.empty()) {
        DrawNoGames();
    } else {
        DrawAxis();
        DrawGames();
    }
    DrawKeys();
    DrawText("Tab, Enter, Escape or a click: back", kTitleX, kFooterY, kFontSize, kDimColor);
    if (!lessonLine.empty()) {
        // The lesson line ends here, at 20 + 760 - 20 = 760. Its width is subtracted to find its
        // start, so it must be measured with the same font and spacing it is drawn with.
        const int right = kPanelX + kPanelWidth - kLessonMargin;
        if (ResultsCard_NeedsWordFont(lessonLine)) {
            // The game font holds the list's letters, raylib's own only Latin-1.
            const Vector2 size =
                MeasureTextEx(gameFont, lessonLine.c_str(), kFontSize, kLessonSpacing);
            DrawTextEx(gameFont, lessonLine.c_str(),
                       Vector2{static_cast<float>(right) - size.x, static_cast<float>(kFooterY)},
                       kFontSize, kLessonSpacing, kAccuracyColor);
        } else {
            DrawText(lessonLine.c_str(), right - MeasureText(lessonLine.c_str(), kFontSize),
                     kFooterY, kFontSize, kAccuracyColor);
        }
    }
    Screen_EndFrame();
}

void Progress_Close() {
    UnloadFont(keysFont);
    // Leaves no handle to the unloaded font behind.
    keysFont = Font{};
}

CloseRequest Progress_Loop(const ResultsBook* results, const KeyTable* keys, int step,
                           bool (*quitPending)()) {
    Progress_Open(results, keys, step);
    // The earlier setting is put back on leaving, so a caller that was already quiet stays quiet.
    const bool quiet = Sounds_QuietScreen();
    Sounds_SetQuietScreen(true);
    CloseRequest request = CloseRequest::kNone;
    // A frame first: the key that opened the screen is still down in the
    // frame it was pressed in.
    for (;;) {
        Progress_Frame();
        // Checked before the close request is taken, so a quit signal leaves request at kNone.
        if (quitPending != nullptr && quitPending()) {
            break;
        }
        request = Window_TakeCloseRequest();
        // The screen's one choice is back: a click anywhere makes it.
        if (request != CloseRequest::kNone || IsKeyPressed(KEY_TAB) || IsKeyPressed(KEY_ENTER) ||
            IsMouseButtonPressed(MOUSE_BUTTON_LEFT)) {
            break;
        }
    }
    Progress_Close();
    Sounds_SetQuietScreen(quiet);
    return request;
}
