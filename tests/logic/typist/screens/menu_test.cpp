// The menu record and the menu screen's frame rules.
#include "screens/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
MenuInput Idle(int key = 0) {
    MenuInput input{};
    input.frameTime = 0.25f;
    input.key = key;
    return input;
}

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
    EXPECT_EQ(menu->items[1].y, 300);
    for (int id = 2; id < 12; ++id) {
        Menu_ItemAdd(menu, id, "Item", nullptr);
    }
    EXPECT_EQ(menu->count, 12);
    Menu_ItemAdd(menu, 12, "Thirteenth", nullptr);
    EXPECT_EQ(menu->count, 12);
    for (const MenuItem& item : menu->items) {
        EXPECT_STRNE(item.name, "Thirteenth");
    }
}

TEST(MenuRecord, LongNamesAreCutTo55Characters) {
    Menu* menu = Menu_Start(0, 0);
    std::string longName(80, 'n');
    Menu_ItemAdd(menu, 0, longName.c_str(), nullptr);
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
    EXPECT_EQ(Step(enter, &step), "") << "no \"key\" line in the leaving frame";
    EXPECT_EQ(step, MenuStep::kLeave);
    EXPECT_EQ(Menu_FrameCount(), 2) << "the frame was begun";
    EXPECT_FLOAT_EQ(Menu_Phase(), 0.5f) << "its time was counted";
}

TEST(MenuScreen, KeyLineEveryFrameAndNulWithoutAKey) {
    Menu_ResetScreen();
    main_menu = Menu_Start(400, 300);
    MenuStep step;
    EXPECT_EQ(Step(Idle(0), &step), std::string("key \0", 5));
    EXPECT_EQ(Step(Idle('Z'), &step), "key Z");
}

TEST(MenuScreen, UpAndDownAreUndoneInTheSameFrame) {
    Menu_ResetScreen();
    main_menu = Menu_Start(400, 300);
    MenuStep step;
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
    input.up = true;
    EXPECT_EQ(Step(input, &step), "key Q");
    EXPECT_EQ(step, MenuStep::kDraw);
}

TEST(MenuScreen, PromptBlinksBySixtyFrames) {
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
    for (const Row& row : rows) {
        Menu_SetWords(row.start, row.practice, &keys);
        MenuInput input = Idle();
        input.up = row.up;
        input.down = row.down;
        MenuStep step;
        Step(input, &step);
        EXPECT_EQ(step, MenuStep::kDraw);
        EXPECT_EQ(Menu_WordsMode(), row.after) << row.line;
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
    tab.enter = true;
    Step(tab, &step);
    EXPECT_EQ(step, MenuStep::kLeave);
}
}  // namespace
