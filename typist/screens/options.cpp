#include "screens/options.h"

#include <raylib.h>

#include <algorithm>

#include "lang/language.h"
#include "lang/translate.h"
#include "look/panel_colors.h"
#include "platform/screen.h"
#include "records/storage.h"
#include "screens/ui_text.h"

namespace {
constexpr int kPanelX = 20;
constexpr int kPanelY = 15;
constexpr int kPanelWidth = 760;
constexpr int kPanelHeight = 570;
constexpr float kBorderThickness = 3.0f;
constexpr int kTitleX = 40;
constexpr int kTitleY = 28;
constexpr int kTitleFontSize = 40;
constexpr int kTextInset = 12;
constexpr int kTextDrop = 7;
constexpr int kValueX = 360;
constexpr int kValueWidth = kOptionsRowX + kOptionsRowWidth - kTextInset - kValueX;
constexpr int kHeadingY = kOptionsListY - 30;
constexpr int kFooterY = 555;
constexpr int kMarkX = kOptionsRowX + 22;
constexpr float kMarkRadius = 7.0f;
constexpr int kLabelX = kOptionsRowX + 40;
constexpr int kScrollBarWidth = 6;
constexpr const char* kEllipsis = "...";

constexpr Color kBackground = {10, 8, 20, 255};
constexpr Color kFocusColor = {60, 50, 110, 255};
constexpr Color kDimColor = {160, 160, 160, 255};
constexpr Color kMarkColor = {253, 249, 0, 255};

int ListCount(const OptionsScreen& screen) {
    return static_cast<int>(screen.lists.size());
}

int MostScroll(const OptionsScreen& screen) {
    return std::max(0, ListCount(screen) - kOptionsListRowsShown);
}

// The list rows shown scroll so that the focused one is among them.
void KeepFocusShown(OptionsScreen* screen) {
    const int list = screen->focus - 1;
    if (list >= 0 && list < ListCount(*screen)) {
        if (list < screen->scroll) {
            screen->scroll = list;
        } else if (list >= screen->scroll + kOptionsListRowsShown) {
            screen->scroll = list - kOptionsListRowsShown + 1;
        }
    }
    screen->scroll = std::max(0, std::min(MostScroll(*screen), screen->scroll));
}

bool Inside(Vector2 point, int x, int y, int width, int height) {
    return point.x >= static_cast<float>(x) && point.x < static_cast<float>(x + width) &&
           point.y >= static_cast<float>(y) && point.y < static_cast<float>(y + height);
}

// The next language (step 1) or the one before (-1), round again.
void StepLanguage(OptionsScreen* screen, int step) {
    const int count = static_cast<int>(Options_LanguageCodes().size());
    screen->language = ((screen->language + step) % count + count) % count;
}

// Selecting a row: full screen switches, the language goes on to the next,
// a list is chosen, Back leaves.
OptionsStep Act(OptionsScreen* screen, int row) {
    if (row == 0) {
        screen->fullScreen = !screen->fullScreen;
    } else if (row == Options_LanguageRow(*screen)) {
        StepLanguage(screen, 1);
    } else if (row == Options_BackRow(*screen)) {
        return OptionsStep::kLeave;
    } else if (row > 0) {
        screen->chosen = row - 1;
    }
    return OptionsStep::kStay;
}

int RowY(const OptionsScreen& screen, int row) {
    if (row == 0) {
        return kOptionsFullScreenY;
    }
    if (row == Options_BackRow(screen)) {
        return kOptionsBackY;
    }
    if (row == Options_LanguageRow(screen)) {
        return kOptionsLanguageY;
    }
    return kOptionsListY + (row - 1 - screen.scroll) * kOptionsRowHeight;
}

int MeasureAtRowSize(const char* text, int fontSize) {
    return UiText_Width(text, fontSize);
}

// A row's text, no wider than width: drawn smaller where it would be.
void DrawFitted(const char* text, int x, int y, int size, int width, Color colour) {
    const int fitted = UiText_FitSize(text, size, width);
    UiText_Draw(text, x, y + (size - fitted) / 2, fitted, colour);
}

void DrawRow(const OptionsScreen& screen, int row) {
    if (row == screen.focus) {
        DrawRectangle(kOptionsRowX, RowY(screen, row), kOptionsRowWidth, kOptionsRowHeight,
                      kFocusColor);
    }
}
}  // namespace

OptionsScreen Options_Make(bool fullScreen, const std::vector<WordList>& lists, int chosen) {
    OptionsScreen screen;
    screen.fullScreen = fullScreen;
    screen.lists = lists;
    screen.chosen = std::max(0, std::min(chosen, ListCount(screen) - 1));
    screen.scroll = std::max(0, std::min(MostScroll(screen), screen.chosen));
    return screen;
}

int Options_LanguageRow(const OptionsScreen& screen) {
    return ListCount(screen) + 1;
}

int Options_BackRow(const OptionsScreen& screen) {
    return ListCount(screen) + 2;
}

const std::vector<std::string>& Options_LanguageCodes() {
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> made = {""};
        for (const lang::ShippedLanguage& language : lang::shippedLanguages()) {
            made.emplace_back(language.code);
        }
        return made;
    }();
    return codes;
}

int Options_LanguageIndex(const std::string& code) {
    const std::vector<std::string>& codes = Options_LanguageCodes();
    for (size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] == code) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

std::string Options_LanguageName(int index) {
    const std::vector<lang::ShippedLanguage>& shipped = lang::shippedLanguages();
    if (index <= 0 || index > static_cast<int>(shipped.size())) {
        return Tr("From the system");
    }
    return shipped[static_cast<size_t>(index - 1)].name;
}

int Options_RowAt(const OptionsScreen& screen, Vector2 point) {
    if (Inside(point, kOptionsRowX, kOptionsFullScreenY, kOptionsRowWidth, kOptionsRowHeight)) {
        return 0;
    }
    if (Inside(point, kOptionsRowX, kOptionsBackY, kOptionsRowWidth, kOptionsRowHeight)) {
        return Options_BackRow(screen);
    }
    if (Inside(point, kOptionsRowX, kOptionsLanguageY, kOptionsRowWidth, kOptionsRowHeight)) {
        return Options_LanguageRow(screen);
    }
    const int shown = std::min(kOptionsListRowsShown, ListCount(screen) - screen.scroll);
    if (Inside(point, kOptionsRowX, kOptionsListY, kOptionsRowWidth, shown * kOptionsRowHeight)) {
        const int offset = static_cast<int>(point.y) - kOptionsListY;
        return 1 + screen.scroll + offset / kOptionsRowHeight;
    }
    return -1;
}

OptionsStep Options_Step(OptionsScreen* screen, const OptionsInput& input) {
    if (input.escape) {
        return OptionsStep::kLeave;
    }
    const int last = Options_BackRow(*screen);
    const int pointed = Options_RowAt(*screen, input.mouse);
    if (input.mouseMoved && pointed >= 0) {
        screen->focus = pointed;
    }
    if (input.up) {
        screen->focus = std::max(0, screen->focus - 1);
    }
    if (input.down) {
        screen->focus = std::min(last, screen->focus + 1);
    }
    const int language = Options_LanguageRow(*screen);
    if (input.wheel != 0 && pointed == 0) {
        screen->fullScreen = !screen->fullScreen;
    } else if (input.wheel != 0 && pointed == language) {
        StepLanguage(screen, input.wheel > 0 ? -1 : 1);
    } else if (input.wheel != 0 && pointed > 0 && pointed < language) {
        // Away from the player shows the lists above.
        screen->scroll += input.wheel > 0 ? -1 : 1;
        screen->scroll = std::max(0, std::min(MostScroll(*screen), screen->scroll));
        screen->focus = std::max(1 + screen->scroll,
                                 std::min(screen->focus, screen->scroll + kOptionsListRowsShown));
        return OptionsStep::kStay;
    }
    if ((input.left || input.right) && screen->focus == 0) {
        screen->fullScreen = !screen->fullScreen;
    }
    if (input.left != input.right && screen->focus == language) {
        StepLanguage(screen, input.right ? 1 : -1);
    }
    KeepFocusShown(screen);
    if (input.click && pointed >= 0) {
        screen->focus = pointed;
        return Act(screen, pointed);
    }
    if (input.enter) {
        return Act(screen, screen->focus);
    }
    return OptionsStep::kStay;
}

std::string Options_Fit(const std::string& text, int width, int (*measure)(const char*, int)) {
    if (measure(text.c_str(), kOptionsFontSize) <= width) {
        return text;
    }
    // The longest start of the text that fits with the ellipsis; a name is
    // at most a few hundred bytes, so shortening a byte at a time is cheap.
    std::string cut = text;
    const auto shorten = [&cut]() {
        // A whole character at a time: never half of a UTF-8 one.
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) {
            cut.pop_back();
        }
        if (!cut.empty()) {
            cut.pop_back();
        }
    };
    while (!cut.empty() && measure((cut + kEllipsis).c_str(), kOptionsFontSize) > width) {
        shorten();
    }
    // "name..." reads better than "name ...".
    while (!cut.empty() && cut.back() == ' ') {
        cut.pop_back();
    }
    return cut + kEllipsis;
}

std::string Options_ListLabel(const WordList& list, int (*measure)(const char*, int)) {
    // The size's words as the catalogue puts them after a name.
    WordList nameless = list;
    nameless.name.clear();
    const std::string size = WordLists_Label(nameless);
    const int room = kOptionsLabelWidth - measure(size.c_str(), kOptionsFontSize);
    return Options_Fit(list.name, room, measure) + size;
}

void Options_Frame(const OptionsScreen& screen) {
    Screen_BeginFrame();
    ClearBackground(kBackground);
    DrawRectangle(kPanelX, kPanelY, kPanelWidth, kPanelHeight, kPanelColor);
    DrawRectangleLinesEx(
        Rectangle{static_cast<float>(kPanelX), static_cast<float>(kPanelY),
                  static_cast<float>(kPanelWidth), static_cast<float>(kPanelHeight)},
        kBorderThickness, kPanelBorderColor);
    DrawFitted(Tr("OPTIONS"), kTitleX, kTitleY, kTitleFontSize, kPanelWidth - 2 * kTextInset,
               kPanelTitleColor);

    DrawRow(screen, 0);
    DrawFitted(Tr("Full screen"), kOptionsRowX + kTextInset, kOptionsFullScreenY + kTextDrop,
               kOptionsFontSize, kValueX - kOptionsRowX - 2 * kTextInset, kPanelTextColor);
    DrawFitted(screen.fullScreen ? Tr("< On >") : Tr("< Off >"), kValueX,
               kOptionsFullScreenY + kTextDrop, kOptionsFontSize, kValueWidth, kPanelTextColor);

    DrawFitted(Tr("Word list"), kOptionsRowX + kTextInset, kHeadingY, kOptionsFontSize,
               kOptionsRowWidth - 2 * kTextInset, kDimColor);
    const int shown = std::min(kOptionsListRowsShown, ListCount(screen) - screen.scroll);
    for (int i = 0; i < shown; ++i) {
        const int list = screen.scroll + i;
        const int row = list + 1;
        const int y = RowY(screen, row);
        DrawRow(screen, row);
        const float middle = static_cast<float>(y) + kOptionsRowHeight / 2.0f;
        if (list == screen.chosen) {
            DrawCircle(kMarkX, static_cast<int>(middle), kMarkRadius, kMarkColor);
        } else {
            DrawCircleLines(kMarkX, static_cast<int>(middle), kMarkRadius, kDimColor);
        }
        WordList named = screen.lists[static_cast<size_t>(list)];
        if (list == 0 && named.name == kOptionsBuiltInList) {
            named.name = Tr("built-in");
        }
        const std::string label = Options_ListLabel(named, MeasureAtRowSize);
        UiText_Draw(label.c_str(), kLabelX, y + kTextDrop, kOptionsFontSize, kPanelTextColor);
    }
    if (ListCount(screen) == 1) {
        DrawFitted(Tr("No word lists installed in /usr/share/dict"), kLabelX,
                   kOptionsListY + kOptionsRowHeight + kTextDrop, kOptionsFontSize,
                   kOptionsLabelWidth, kDimColor);
    }
    if (MostScroll(screen) > 0) {
        // How far down the lists the rows shown are.
        const int track = kOptionsListRowsShown * kOptionsRowHeight;
        const int thumb = track * kOptionsListRowsShown / ListCount(screen);
        const int top = kOptionsListY + (track - thumb) * screen.scroll / MostScroll(screen);
        DrawRectangle(kOptionsRowX + kOptionsRowWidth - kScrollBarWidth, top, kScrollBarWidth,
                      thumb, kDimColor);
    }

    const int languageRow = Options_LanguageRow(screen);
    DrawRow(screen, languageRow);
    DrawFitted(Tr("Language"), kOptionsRowX + kTextInset, kOptionsLanguageY + kTextDrop,
               kOptionsFontSize, kValueX - kOptionsRowX - 2 * kTextInset, kPanelTextColor);
    const std::string languageValue = "< " + Options_LanguageName(screen.language) + " >";
    DrawFitted(languageValue.c_str(), kValueX, kOptionsLanguageY + kTextDrop, kOptionsFontSize,
               kValueWidth, kPanelTextColor);

    DrawRow(screen, Options_BackRow(screen));
    DrawFitted(Tr("Back"), kOptionsRowX + kTextInset, kOptionsBackY + kTextDrop, kOptionsFontSize,
               kOptionsRowWidth - 2 * kTextInset, kPanelTextColor);
    DrawFitted(Tr("Up, Down or the mouse: choose   Enter or a click: select   Escape: back"),
               kTitleX, kFooterY, kOptionsFontSize - 2, kPanelWidth - 2 * (kTitleX - kPanelX),
               kDimColor);
    Screen_EndFrame();
}

OptionsInput Options_ReadInput() {
    OptionsInput input;
    input.up = IsKeyPressed(KEY_UP);
    input.down = IsKeyPressed(KEY_DOWN);
    input.left = IsKeyPressed(KEY_LEFT);
    input.right = IsKeyPressed(KEY_RIGHT);
    input.enter = IsKeyPressed(KEY_ENTER);
    // The window's own size: scaled, the picture sits in a fitted rectangle.
    const ScreenRect fit =
        Screen_Fit(GetScreenWidth(), GetScreenHeight(), kScreenWidth, kScreenHeight);
    const Vector2 mouse = GetMousePosition();
    if (fit.width > 0 && fit.height > 0) {
        input.mouse = {
            (mouse.x - static_cast<float>(fit.x)) * kScreenWidth / static_cast<float>(fit.width),
            (mouse.y - static_cast<float>(fit.y)) * kScreenHeight / static_cast<float>(fit.height)};
    }
    const Vector2 delta = GetMouseDelta();
    input.mouseMoved = delta.x != 0 || delta.y != 0;
    input.click = IsMouseButtonPressed(MOUSE_BUTTON_LEFT);
    input.wheel = GetMouseWheelMove();
    return input;
}

CloseRequest Options_Loop(OptionsScreen* screen, void (*setFullScreen)(bool)) {
    CloseRequest request = CloseRequest::kNone;
    for (;;) {
        Options_Frame(*screen);
        request = Window_TakeCloseRequest();
        OptionsInput input = Options_ReadInput();
        input.escape = request == CloseRequest::kEscape;
        const bool wasFullScreen = screen->fullScreen;
        const int wasLanguage = screen->language;
        const OptionsStep step = Options_Step(screen, input);
        if (screen->fullScreen != wasFullScreen && setFullScreen != nullptr) {
            setFullScreen(screen->fullScreen);
        }
        // The screen speaks the new language from its next frame on.
        if (screen->language != wasLanguage) {
            lang::useLanguage(kTypistDomain,
                              Options_LanguageCodes()[static_cast<size_t>(screen->language)]);
        }
        if (step == OptionsStep::kLeave || request == CloseRequest::kCloseBox) {
            break;
        }
    }
    return request;
}

CloseRequest Options_Run(const std::string& builtInFile, bool fullScreenNow,
                         void (*setFullScreen)(bool)) {
    const std::string path = Storage_Path(kOptionsFileName);
    std::vector<std::string> warnings;
    const SavedOptions before = OptionsFile_Load(path, &warnings);
    for (const std::string& warning : warnings) {
        TraceLog(LOG_WARNING, "%s", warning.c_str());
    }
    std::vector<WordList> lists;
    WordList builtIn;
    if (!WordLists_Describe(kOptionsBuiltInList, builtInFile, &builtIn)) {
        builtIn = WordList{kOptionsBuiltInList, builtInFile, 0, false};
    }
    lists.push_back(builtIn);
    int chosen = 0;
    for (const WordList& list : WordLists_Find(kInstalledWordListsFolder)) {
        if (list.path == before.wordList) {
            chosen = static_cast<int>(lists.size());
        }
        lists.push_back(list);
    }
    OptionsScreen screen = Options_Make(fullScreenNow, lists, chosen);
    screen.language = Options_LanguageIndex(before.language);
    const CloseRequest request = Options_Loop(&screen, setFullScreen);

    SavedOptions after;
    after.wordList = screen.chosen == 0 ? "" : lists[static_cast<size_t>(screen.chosen)].path;
    after.fullScreen = screen.fullScreen;
    after.language = Options_LanguageCodes()[static_cast<size_t>(screen.language)];
    unsigned changed = 0;
    changed |= after.language != before.language ? kOptionLanguage : 0u;
    changed |= after.wordList != before.wordList ? kOptionWordList : 0u;
    changed |= after.fullScreen != before.fullScreen ? kOptionFullScreen : 0u;
    if (changed != 0 && !OptionsFile_Save(path, after, changed)) {
        TraceLog(LOG_WARNING, "TYPIST: cannot write \"%s\", the options are not remembered",
                 path.c_str());
    }
    return request;
}

std::string Options_WordsFile(const SavedOptions& saved, const std::string& builtInFile,
                              bool wordsGiven, bool (*isList)(const std::string& path)) {
    if (wordsGiven || saved.wordList.empty() || !isList(saved.wordList)) {
        return builtInFile;
    }
    return saved.wordList;
}
