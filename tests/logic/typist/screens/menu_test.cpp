// The menu record and the menu screen's frame rules.
#include "screens/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Everything not set here is zero or false, so a test turns on only the keys it means. A quarter
// second is exact in binary, which keeps sums of frame times exact.
MenuInput Idle(int key = 0) {
    MenuInput input{};
    input.frameTime = 0.25f;
    input.key = key;
    return input;
}

// Runs one frame and returns what it printed, with the step handed back through result. The
// capture covers only this call, so output from setting up the menu does not mix in.
std::string Step(const MenuInput& input, MenuStep* result) {
    testing::internal::CaptureStdout();
    *result = Menu_Step(input);
    return testing::internal::GetCapturedStdout();
}

TEST(MenuRecord, StartPlacesOriginAndCursor) {
    Menu* menu = Menu_Start(400, 300);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->originX, 400);
    EXPECT_EQ(menu->originY, 300);
    EXPECT_EQ(menu->x, 400);
    EXPECT_EQ(menu->y, 300);
    EXPECT_EQ(menu->count, 0);
}

TEST(MenuRecord, ItemsFillInOrderAndTheThirteenthIsIgnored) {
    Menu* menu = Menu_Start(400, 300);
    Menu_ItemAdd(menu, 0, "New Game", menu_newgame_callback);
    Menu_ItemAdd(menu, 1, "Quit", nullptr);
    EXPECT_EQ(menu->items[0].id, 0);
    EXPECT_STREQ(menu->items[0].name, "New Game");
    EXPECT_EQ(menu->items[0].callback, &menu_newgame_callback);
    EXPECT_EQ(menu->items[1].callback, nullptr);
    EXPECT_EQ(menu->items[1].x, 400);
    // The second item has the same place as the first: adding an item does not move the cursor
    // down.
    EXPECT_EQ(menu->items[1].y, 300);
    // Ids 2 to 11 add ten items to the two above, which fills all twelve slots.
    for (int id = 2; id < 12; ++id) {
        Menu_ItemAdd(menu, id, "Item", nullptr);
    }
    EXPECT_EQ(menu->count, 12);
    Menu_ItemAdd(menu, 12, "Thirteenth", nullptr);
    EXPECT_EQ(menu->count, 12);
    // Goes through every slot, since an unchanged count alone would not show that the thirteenth
    // had overwritten an item.
    for (const MenuItem& item : menu->items) {
        EXPECT_STRNE(item.name, "Thirteenth");
    }
}

TEST(MenuRecord, LongNamesAreCutTo55Characters) {
    Menu* menu = Menu_Start(0, 0);
    std::string longName(80, 'n');
    Menu_ItemAdd(menu, 0, longName.c_str(), nullptr);
    // The comparison is with the whole string, so it also shows that the cut name is properly
    // ended: 80 characters go in and exactly 55 come out.
    EXPECT_EQ(std::string(menu->items[0].name), std::string(55, 'n'));
}

TEST(MenuScreen, EnterLeavesInTheFrameItGoesDownWithoutFinishingIt) {
    Menu_ResetScreen();
    main_menu = Menu_Start(400, 300);
    MenuStep step;
    EXPECT_EQ(Step(Idle('A'), &step), std::string("key A"));
    EXPECT_EQ(step, MenuStep::kDraw);
    MenuInput enter = Idle(257);
    enter.enter = true;
    // Leaving comes before the key line is printed, although this frame has a key as well.
    EXPECT_EQ(Step(enter, &step), "") << "no \"key\" line in the leaving frame";
    EXPECT_EQ(step, MenuStep::kLeave);
    // The count and the phase are advanced before Enter is looked at. Two frames of 0.25 seconds
    // give 2 and 0.5, the leaving frame included.
    EXPECT_EQ(Menu_FrameCount(), 2) << "the frame was begun";
    EXPECT_FLOAT_EQ(Menu_Phase(), 0.5f) << "its time was counted";
}

TEST(MenuScreen, KeyLineEveryFrameAndNulWithoutAKey) {
    Menu_ResetScreen();
    main_menu = Menu_Start(400, 300);
    MenuStep step;
    // The length 5 is needed: built from the literal alone, the string would end before the NUL
    // and the missing byte would go unnoticed.
    EXPECT_EQ(Step(Idle(0), &step), std::string("key \0", 5));
    EXPECT_EQ(Step(Idle('Z'), &step), "key Z");
}

TEST(MenuScreen, UpAndDownAreUndoneInTheSameFrame) {
    Menu_ResetScreen();
    main_menu = Menu_Start(400, 300);
    MenuStep step;
    // Each direction is pressed in a frame of its own, and the cursor must be back at its origin
    // by the end of that same frame.
    for (bool up : {true, false}) {
        MenuInput input = Idle();
        input.up = up;
        input.down = !up;
        Step(input, &step);
        EXPECT_EQ(main_menu->x, 400);
        EXPECT_EQ(main_menu->y, 300);
    }
}

TEST(MenuScreen, NoRecordStillRunsTheScreen) {
    Menu_ResetScreen();
    main_menu = nullptr;
    MenuStep step;
    MenuInput input = Idle('Q');
    // Up would move the cursor of the menu record, so it is pressed here to show that the move is
    // left out when there is no record.
    input.up = true;
    EXPECT_EQ(Step(input, &step), "key Q");
    EXPECT_EQ(step, MenuStep::kDraw);
}

TEST(MenuScreen, PromptBlinksBySixtyFrames) {
    // The prompt changes at each multiple of 60: frames up to 59 show it, 60 to 119 hide it, 120
    // to 179 show it again. Frame 600 begins the eleventh stretch, which is a visible one.
    const struct {
        long long frame;
        bool visible;
    } cases[] = {{1, true},   {59, true},  {60, false},  {119, false},
                 {120, true}, {179, true}, {180, false}, {600, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(Menu_PromptVisible(c.frame), c.visible) << "frame " << c.frame;
    }
}

TEST(MenuScreen, PhaseSumsFrameTimesWhileBlinkingCountsFrames) {
    Menu_ResetScreen();
    main_menu = Menu_Start(400, 300);
    MenuStep step;
    for (int i = 0; i < 60; ++i) {
        MenuInput input = Idle();
        // Sixty frames of 0.5 seconds make 30 seconds of phase but only 60 counted frames. The
        // prompt is therefore just entering its first hidden stretch, however much time has gone
        // by.
        input.frameTime = 0.5f;  // a slow machine: 2 frames a second
        Step(input, &step);
    }
    EXPECT_EQ(Menu_FrameCount(), 60);
    EXPECT_FLOAT_EQ(Menu_Phase(), 30.0f);
    EXPECT_FALSE(Menu_PromptVisible(Menu_FrameCount()));
}
TEST(MenuWords, UpOrDownSwitchesTheWordsAndTheLineSaysWhatIsPractised) {
    Menu_ResetScreen();
    main_menu = Menu_Start(400, 300);
    KeyTable keys;
    struct Row {
        WordsMode start;
        std::vector<int> practice;
        bool up;
        bool down;
        WordsMode after;
        bool chosen;
        const char* line;
    };
    // Up goes from All to Weak keys to Lesson and back to All, and Down goes the other way round.
    // The line depends on the mode after the step, so the practice keys given with All appear only
    // once Up has switched to Weak keys. An empty list there gives the note about too few tries.
    const Row rows[] = {
        {WordsMode::kAll, {'q', 'w', 'e'}, false, false, WordsMode::kAll, false, "WORDS: All"},
        {WordsMode::kAll,
         {'q', 'w', 'e'},
         true,
         false,
         WordsMode::kWeakKeys,
         true,
         "WORDS: Weak keys Q W E"},
        {WordsMode::kWeakKeys, {'q'}, false, true, WordsMode::kAll, true, "WORDS: All"},
        // Down goes back: from Lesson to Weak keys, from All round to Lesson
        {WordsMode::kLesson,
         {},
         false,
         true,
         WordsMode::kWeakKeys,
         true,
         "WORDS: Weak keys (too few tries yet)"},
        {WordsMode::kAll, {}, false, true, WordsMode::kLesson, true, "WORDS: Lesson"},
        {WordsMode::kWeakKeys, {}, true, false, WordsMode::kLesson, true, "WORDS: Lesson"},
        {WordsMode::kLesson, {}, true, false, WordsMode::kAll, true, "WORDS: All"},
        {WordsMode::kWeakKeys,
         {' '},
         false,
         false,
         WordsMode::kWeakKeys,
         false,
         "WORDS: Weak keys Space"},
        // both at once: the cursor's undone move, no switch
        {WordsMode::kAll, {}, true, true, WordsMode::kAll, false, "WORDS: All"},
    };
    // With no lesson set, the line for that mode is just "WORDS: Lesson", without a next letter or
    // a target.
    Menu_SetLesson(nullptr);
    for (const Row& row : rows) {
        // The menu is not reset between rows, so this call has to set the mode and also clear the
        // chosen mark left by the row before. The rows that expect false after a true depend on
        // it.
        Menu_SetWords(row.start, row.practice, &keys);
        MenuInput input = Idle();
        input.up = row.up;
        input.down = row.down;
        MenuStep step;
        Step(input, &step);
        EXPECT_EQ(step, MenuStep::kDraw);
        EXPECT_EQ(Menu_WordsMode(), row.after) << row.line;
        // Chosen tells a switch made by the player from a mode that was merely set: it stays false
        // when no key, or both keys, are pressed.
        EXPECT_EQ(Menu_WordsChosen(), row.chosen) << row.line;
        EXPECT_EQ(Menu_WordsLine(), row.line);
    }
}

TEST(MenuWords, TabAsksForTheProgressScreenAndEnterStillLeavesFirst) {
    Menu_ResetScreen();
    main_menu = Menu_Start(400, 300);
    MenuStep step;
    MenuInput tab = Idle();
    tab.tab = true;
    Step(tab, &step);
    EXPECT_EQ(step, MenuStep::kProgress);
    // tab is still set from the frame before, so both keys are down here and Enter has to win.
    tab.enter = true;
    Step(tab, &step);
    EXPECT_EQ(step, MenuStep::kLeave);
}
}  // namespace

TEST(MenuLesson, TheLinesNameTheOpenLettersTheNextAndTheTarget) {
    Menu_ResetScreen();
    main_menu = Menu_Start(400, 300);
    KeyTable keys;
    // No letters are passed as already open, and the lesson begins with the first six of the
    // eight. That leaves T as the next one and O after it.
    LessonState lesson = Lesson_Start({'e', 'n', 'i', 'a', 'r', 'l', 't', 'o'}, {}, 0, 35);
    Menu_SetLesson(&lesson);
    Menu_SetWords(WordsMode::kAll, {}, &keys);
    EXPECT_EQ(Menu_LettersLine(), "") << "only in Lesson";
    Menu_SetWords(WordsMode::kLesson, {}, &keys);
    EXPECT_EQ(Menu_WordsLine(), "WORDS: Lesson, next T, target 35 WPM");
    EXPECT_EQ(Menu_LettersLine(), "LETTERS: E N I A R L");
    EXPECT_FALSE(Menu_LessonChanged());
    // The lesson's keys, one frame each.
    const struct {
        const char* name;
        // A pointer to a member lets each row name the one key of MenuInput that is pressed in its
        // frame.
        bool MenuInput::*key;
        const char* words;
        const char* letters;
    } steps[] = {
        {"target up", &MenuInput::targetUp, "WORDS: Lesson, next T, target 40 WPM",
         "LETTERS: E N I A R L"},
        {"open by hand", &MenuInput::openLetter, "WORDS: Lesson, next O, target 40 WPM",
         "LETTERS: E N I A R L T  focus T"},
        {"focus", &MenuInput::focus, "WORDS: Lesson, next O, target 40 WPM",
         "LETTERS: E N I A R L T  focus E"},
        {"target down", &MenuInput::targetDown, "WORDS: Lesson, next O, target 35 WPM",
         "LETTERS: E N I A R L T  focus E"},
        {"open the last", &MenuInput::openLetter, "WORDS: Lesson, every letter open, target 35 WPM",
         "LETTERS: E N I A R L T O  focus E"},
        {"close it again", &MenuInput::closeLetter, "WORDS: Lesson, next O, target 35 WPM",
         "LETTERS: E N I A R L T  focus E"},
    };
    // The rows share one lesson and each builds on the one before, so their order matters. The
    // target goes from 35 to 40 and back to 35. Opening T puts the focus on it, the focus key then
    // moves on from the last open letter round to E, and opening or closing O leaves the focus at
    // E.
    for (const auto& step : steps) {
        MenuInput input = Idle();
        // The dot in step.key binds before the pointer to member, so this sets the field the row
        // names.
        input.*step.key = true;
        MenuStep result;
        Step(input, &result);
        EXPECT_EQ(Menu_WordsLine(), step.words) << step.name;
        EXPECT_EQ(Menu_LettersLine(), step.letters) << step.name;
    }
    EXPECT_TRUE(Menu_LessonChanged());
    // In the other modes the same keys leave the lesson alone.
    Menu_SetWords(WordsMode::kAll, {}, &keys);
    MenuInput input = Idle();
    input.targetUp = true;
    MenuStep result;
    Step(input, &result);
    // The menu changes the caller's lesson through the pointer it was given, so the local object
    // shows the result. It stood at 35 after the rows above, and a key that worked here would have
    // made it 40.
    EXPECT_EQ(lesson.targetWpm, 35);
    // The menu holds a pointer to a local object, so it has to be cleared before the lesson goes
    // out of scope.
    Menu_SetLesson(nullptr);
}

TEST(MenuLesson, ALongAlphabetShowsItsFirstAndNewestLetters) {
    std::vector<int> order;
    // The 32 letters lie in one unbroken run of code points; ё is outside that run and is not part
    // of the order.
    for (int letter = 0x0430; letter < 0x0430 + 32; ++letter) {
        order.push_back(letter);  // а to я
    }
    // The order is passed a second time as the open letters, so all 32 are open from the start and
    // the line is too long to show in full.
    LessonState lesson = Lesson_Start(order, order, 0, 35);
    KeyTable keys;
    Menu_SetLesson(&lesson);
    Menu_SetWords(WordsMode::kLesson, {}, &keys);
    const std::string line = Menu_LettersLine();
    // rfind with position 0 can only match at the start, so a result of 0 means that the line
    // begins with this text.
    EXPECT_EQ(line.rfind("LETTERS: А Б В Г ... ", 0), 0u) << line;
    EXPECT_NE(line.find(" Я  focus Я"), std::string::npos) << line;
    EXPECT_EQ(line.find("Д"), std::string::npos) << "the fifth letter is cut: " << line;
    Menu_SetLesson(nullptr);
}

namespace {
// Counts the calls of SourceLesson, which is how the test below sees when the menu reads a lesson.
int lessonReads = 0;
// The menu goes on using the pointer that SourceLesson returns, so the lesson has to live outside
// the function. Each call starts it afresh.
LessonState sourcedLesson;
LessonState* SourceLesson() {
    lessonReads += 1;
    sourcedLesson = Lesson_Start({'e', 'n', 'i', 'a', 'r', 'l', 't'}, {}, 0, 35);
    return &sourcedLesson;
}
}  // namespace

// Reading a lesson reads the word list, which prints its count: it is read
// only once Lesson is chosen, and once.
TEST(MenuLesson, TheLessonIsReadOnlyWhenLessonIsChosen) {
    Menu_ResetScreen();
    main_menu = Menu_Start(400, 300);
    KeyTable keys;
    lessonReads = 0;
    Menu_SetWords(WordsMode::kAll, {}, &keys);
    // False means that the source is only remembered. The idle frame below stays in All and must
    // not call it.
    Menu_SetLessonSource(SourceLesson, false);
    MenuStep result;
    Step(Idle(), &result);
    EXPECT_EQ(lessonReads, 0);
    MenuInput down = Idle();
    down.down = true;  // All round to Lesson
    Step(down, &result);
    EXPECT_EQ(Menu_WordsMode(), WordsMode::kLesson);
    EXPECT_EQ(lessonReads, 1);
    EXPECT_EQ(Menu_WordsLine(), "WORDS: Lesson, next T, target 35 WPM");
    // Three steps down go from Lesson to Weak keys, to All and to Lesson again. Coming back to
    // Lesson must use the lesson already read, so the count stays at 1.
    for (int i = 0; i < 3; ++i) {
        Step(down, &result);  // round the three choices again
    }
    EXPECT_EQ(lessonReads, 1);
    // Remembered Lesson: read at once, for the first frame's lines.
    Menu_SetWords(WordsMode::kLesson, {}, &keys);
    Menu_SetLessonSource(SourceLesson, true);
    // No frame has run since the source was set again, so the second read was made by that call
    // itself.
    EXPECT_EQ(lessonReads, 2);
    EXPECT_EQ(Menu_LettersLine(), "LETTERS: E N I A R L");
    Menu_SetLesson(nullptr);
}

namespace {
// Takes the place of the real text measure, so that widths can be worked out by hand. The font
// size is ignored.
int TenPerCharacter(const char* text, int) {
    return static_cast<int>(std::string(text).size()) * 10;
}

// The mouse on the menu: each target where it is drawn, and what a click or
// the wheel there stands for; O, or a click on its hint, opens the options.
TEST(MenuScreen, TheMousePointsAtTheLinesAndClicksThem) {
    const std::string pace = "< PACE: Calm >";  // 140 wide at ten a character
    const std::string words = "WORDS: All";
    // The left edge of the words line: ten characters are 100 wide and, centred on 400, reach from
    // 350 to 450. The point at 455 in the rows is therefore just beside it.
    const float lineX = 350.0f;
    struct Row {
        const char* what;
        Vector2 point;
        MenuTarget target;
    };
    const Row rows[] = {
        {"the prompt", {lineX + 5, 600 - 100 + 10}, MenuTarget::kStart},
        {"the pace line", {lineX + 5, 600 - 45 + 5}, MenuTarget::kPace},
        {"the words line", {lineX + 5, 600 - 22 + 5}, MenuTarget::kWords},
        {"Tab: progress", {800 - 15, 8 + 5}, MenuTarget::kProgress},
        {"O: options", {800 - 15, 8 + 48 + 5}, MenuTarget::kOptions},
        {"beside the words line", {lineX + 105, 600 - 22 + 5}, MenuTarget::kNone},
        {"the middle of the screen", {400, 300}, MenuTarget::kNone},
        {"outside the picture", {-1, -1}, MenuTarget::kNone},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Menu_TargetAt(row.point, pace, words, TenPerCharacter), row.target) << row.what;
    }

    struct Click {
        const char* what;
        MenuTarget target;
        bool click;
        float wheel;
        float x;
        bool MenuInput::*key;
    };
    // For the pace the side of the middle decides: x is 360 for slower and 480 for faster, either
    // side of 400. The wheel ignores the side, which is why its row points at the left half and
    // still expects faster.
    const Click clicks[] = {
        {"a click on the prompt starts", MenuTarget::kStart, true, 0, lineX, &MenuInput::enter},
        {"the pace's left half is slower", MenuTarget::kPace, true, 0, lineX + 10,
         &MenuInput::left},
        {"its right half faster", MenuTarget::kPace, true, 0, lineX + 130, &MenuInput::right},
        {"the wheel away is faster", MenuTarget::kPace, false, 1, lineX + 10, &MenuInput::right},
        {"the words switch", MenuTarget::kWords, true, 0, lineX, &MenuInput::up},
        {"the wheel back switches back", MenuTarget::kWords, false, -1, lineX, &MenuInput::down},
        {"progress", MenuTarget::kProgress, true, 0, 790, &MenuInput::tab},
        {"options", MenuTarget::kOptions, true, 0, 790, &MenuInput::options},
    };
    for (const Click& click : clicks) {
        MenuInput input{};
        Menu_MouseInput(click.target, click.click, click.wheel, click.x, pace, TenPerCharacter,
                        &input);
        EXPECT_TRUE(input.*click.key) << click.what;
        // The flags add up as 0 or 1 each, so a sum of 1 shows that nothing was pressed besides
        // the key the row names.
        const int set = input.enter + input.left + input.right + input.up + input.down + input.tab +
                        input.options;
        EXPECT_EQ(set, 1) << click.what << ": one thing only";
    }
    MenuInput pointing{};
    Menu_MouseInput(MenuTarget::kStart, false, 0, lineX, pace, TenPerCharacter, &pointing);
    EXPECT_FALSE(pointing.enter) << "pointing alone starts nothing";

    MenuInput o = Idle();
    o.options = true;
    MenuStep result;
    Step(o, &result);
    EXPECT_EQ(result, MenuStep::kOptions);
}
}  // namespace
