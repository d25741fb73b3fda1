// The word rules frame by frame: typed keys, completion, escape, restart,
// the score and its colour counter, and starting a game from "words".
#include "words/gameplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "words/key_queue.h"

namespace {
const std::string kFixtures = std::string(TEST_FIXTURE_DIR) + "/typist/";
constexpr float kWidth = 100.0f;  // stands in for the word's width in the game font

char* Buffer(const char* text) {
    char* buffer = new char[kWordBufferSize]();
    std::strncpy(buffer, text, kWordBufferSize - 1);
    return buffer;
}

// A running game whose pool holds only the given word.
void StartGameWith(const char* word) {
    gameplay.words = new char*[kPoolWords];
    for (int i = 0; i < kPoolWords; ++i) {
        gameplay.words[i] = Buffer(word);
    }
    gameplay.word = TextData_Start(word, kFirstWordX, 300);
    gameplay.score = 0;
    gameplay.level = 0;
    gameplay.config = &level_config[0];
    std::memset(key_input, 0, sizeof(key_input));
    color_index = 0;
    frameCounter = 0;
    RainKZ_BG = Particle_Init(kMaxParticles);
    KeyQueue_Clear();
}

std::string Frame(int key, float width = kWidth) {
    testing::internal::CaptureStdout();
    Gameplay_Update(key, width);
    return testing::internal::GetCapturedStdout();
}

// Slots that rain took: a fresh pool's slots have no texture.
int ThrownParticles() {
    int thrown = 0;
    for (int i = 0; i < kMaxParticles; ++i) {
        thrown += RainKZ_BG[i].texture != nullptr ? 1 : 0;
    }
    return thrown;
}

struct FrameRow {
    int key;
    const char* out;    // console lines of the frame
    int index;          // after the frame
    const char* typed;  // key_input after the frame
    int score;
    int x;
};

TEST(GameplayFrames, TypingAWordKeyByKey) {
    StartGameWith("Cat }\n");  // length 6: five characters to type, a space among them
    // character, console, index, key_input, score, x
    const FrameRow rows[] = {
        {'C', "SIZE: 5 INDEX: 1\n", 1, "C", 0, 725},      // upper-case letter matches
        {'X', "SIZE: 5 INDEX: 1\n", 1, "C", 0, 700},      // wrong character: a line, no move on
        {0, "", 1, "C", 0, 675},                          // nothing typed this frame
        {'\r', "", 1, "C", 0, 650},                       // a control character: silent
        {0x1B, "", 1, "C", 0, 625},                       // escape's: silent too
        {'A', "SIZE: 5 INDEX: 2\n", 2, "Ca", 0, 600},     // lower-case 'a' in the word
        {'t', "SIZE: 5 INDEX: 3\n", 3, "Cat", 0, 575},    // lower case matches as well
        {0x7F, "", 3, "Cat", 0, 550},                     // delete: silent
        {'~', "SIZE: 5 INDEX: 3\n", 3, "Cat", 0, 525},    // a wrong Shift character
        {32, "SIZE: 5 INDEX: 4\n", 4, "Cat ", 0, 500},    // space
        {'}', "SIZE: 5 INDEX: 5\nHIT\n", 0, "", 1, 781},  // a Shift character completes
    };
    int frame = 0;
    for (const FrameRow& row : rows) {
        ++frame;
        EXPECT_EQ(Frame(row.key), row.out) << "frame " << frame;
        EXPECT_EQ(gameplay.word->index, row.index) << "frame " << frame;
        EXPECT_STREQ(key_input, row.typed) << "frame " << frame;
        EXPECT_EQ(gameplay.score, row.score) << "frame " << frame;
        // restart at 800 + 6 characters, then this frame's 25-pixel step
        EXPECT_EQ(gameplay.word->x, row.x) << "frame " << frame;
    }
    EXPECT_EQ(gameplay.word->hit, 0);
    EXPECT_STREQ(gameplay.word->text, "Cat }\n");
}

// Each frame says what it did for the sounds: the key taken right or wrong
// (and how much of the word is typed), the word completed or escaped; a
// frame with nothing says nothing, whatever the one before said.
TEST(GameplayFrames, EachFrameNamesItsEventsForTheSounds) {
    StartGameWith("ab\n");
    struct Row {
        int key;
        bool accepted, wrong;
        int letters;
        bool completed, escaped;
    };
    const Row rows[] = {
        {'A', true, false, 1, false, false}, {'x', false, true, 0, false, false},
        {0, false, false, 0, false, false},  {'\r', false, false, 0, false, false},
        {'b', true, false, 2, true, false},  {0, false, false, 0, false, false},
    };
    int frame = 0;
    for (const Row& row : rows) {
        ++frame;
        Frame(row.key);
        EXPECT_EQ(gameEvents.keyAccepted, row.accepted) << "frame " << frame;
        EXPECT_EQ(gameEvents.keyWrong, row.wrong) << "frame " << frame;
        if (row.accepted) {
            EXPECT_EQ(gameEvents.lettersTyped, row.letters) << "frame " << frame;
        }
        EXPECT_EQ(gameEvents.wordCompleted, row.completed) << "frame " << frame;
        EXPECT_EQ(gameEvents.wordEscaped, row.escaped) << "frame " << frame;
    }
    gameplay.word->x = -200;
    Frame('A');
    EXPECT_TRUE(gameEvents.wordEscaped);
    EXPECT_FALSE(gameEvents.keyAccepted) << "the escape frame's key is lost, and silent";
    Frame(0);
    EXPECT_FALSE(gameEvents.wordEscaped);
}

// Words of several scripts typed as the player's layout types them, in
// either case. The console counts characters, not bytes.
TEST(GameplayFrames, WordsOfEveryScriptCompleteInEitherCase) {
    struct Row {
        const char* word;
        std::vector<int> typed;  // code points, one a frame
        const char* firstLine;   // the console after the first character
    };
    const Row rows[] = {
        {"gr\xc3\xbcn\n", {'G', 'r', 0xDC, 'N'}, "SIZE: 4 INDEX: 1\n"},    // grün, Ü
        {"\xc3\xa9t\xc3\xa9\n", {0xC9, 't', 0xE9}, "SIZE: 3 INDEX: 1\n"},  // été, É
        {"Stra\xc3\x9f"
         "e\n",
         {'s', 'T', 'r', 'a', 0x1E9E, 'E'},
         "SIZE: 6 INDEX: 1\n"},  // ẞ
        {"\xc5\x82\xc3\xb3"
         "d\xc5\xba\n",
         {0x141, 0xD3, 'd', 0x179},
         "SIZE: 4 INDEX: 1\n"},                                                       // łódź
        {"\xcf\x83\xce\xb1\xcf\x82\n", {0x3A3, 0x391, 0x3C3}, "SIZE: 3 INDEX: 1\n"},  // σας
        {"\xd1\x81\xd0\xbd\xd0\xb5\xd0\xb3\n", {0x421, 0x41D, 0x435, 0x433}, "SIZE: 4 INDEX: 1\n"},
        {"why?\n", {'W', 'h', 'y', '?'}, "SIZE: 4 INDEX: 1\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        StartGameWith(row.word);
        std::string out;
        for (size_t i = 0; i < row.typed.size(); ++i) {
            const std::string line = Frame(row.typed[i]);
            if (i == 0) {
                EXPECT_EQ(line, row.firstLine);
            }
            if (i + 1 < row.typed.size()) {
                // the typed part holds the word's own characters so far
                EXPECT_EQ(std::string(key_input),
                          std::string(row.word, static_cast<size_t>(gameplay.word->index)));
            }
            out = line;
        }
        EXPECT_NE(out.find("HIT\n"), std::string::npos) << out;
        EXPECT_EQ(gameplay.score, 1);
    }
}

TEST(GameplayFrames, ALetterWithoutItsAccentIsAWrongCharacter) {
    StartGameWith("gr\xc3\xbcn\n");
    Frame('g');
    Frame('r');
    EXPECT_EQ(Frame('u'), "SIZE: 4 INDEX: 2\n");
    EXPECT_EQ(gameplay.word->index, 2);
    EXPECT_STREQ(key_input, "gr");
    EXPECT_EQ(ThrownParticles() > 0, true);
    const int thrown = ThrownParticles();
    Frame(0xE4);  // ä is not ü either
    EXPECT_EQ(ThrownParticles(), thrown) << "a wrong character throws no rain";
    EXPECT_EQ(Frame(0xFC), "SIZE: 4 INDEX: 3\n");
    EXPECT_STREQ(key_input, "gr\xc3\xbc");
}

TEST(GameplayFrames, EveryAcceptedKeyThrowsRainAtTheWord) {
    StartGameWith("go\n");
    gameplay.word->y = 321;
    std::srand(3);
    int count = std::rand() % 18 + 3;  // the frame's first draw: GetRandomValue(3, 20)
    std::srand(3);
    Frame('G');
    ASSERT_EQ(ThrownParticles(), count);
    for (int i = 0; i < count; ++i) {
        const Particle& p = RainKZ_BG[i];
        // thrown at the word (x 750, y 321), then moved once by the upkeep
        EXPECT_FLOAT_EQ(p.position.y - p.speed.y, 321.0f);
        EXPECT_GE(p.position.x - p.speed.x, 750 - 37);
        EXPECT_LE(p.position.x - p.speed.x, 750 + 38);
    }
    Frame('Q');  // wrong key: nothing thrown
    EXPECT_EQ(ThrownParticles(), count);
}

TEST(GameplayFrames, ABlankWordScoresWithoutTyping) {
    StartGameWith("\n");
    EXPECT_EQ(Frame(0), "HIT\n");
    EXPECT_EQ(gameplay.score, 1);
    EXPECT_EQ(gameplay.word->x, 800 + 1 - 25);
}

// A list saved with Windows line ends keeps "\r\n" in every word; no key
// types the carriage return, so the word ends before it, as before a line feed.
TEST(GameplayFrames, ACarriageReturnBeforeTheLineFeedIsNotTyped) {
    struct Case {
        const char* word;
        std::string keys;  // typed one a frame; "" for one frame without a key
        const char* out;   // console lines of the last frame
    };
    const Case cases[] = {
        {"ab\r\n", "AB", "SIZE: 3 INDEX: 2\nHIT\n"},
        {"\r\n", "", "HIT\n"},  // a blank line of such a list scores at once, like "\n"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.word));
        StartGameWith(c.word);
        std::string out = c.keys.empty() ? Frame(0) : "";
        for (char key : c.keys) {
            out = Frame(key);
        }
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(gameplay.score, 1);
        EXPECT_EQ(gameplay.word->index, 0);
        EXPECT_STREQ(gameplay.word->text, c.word) << "the stored word keeps its carriage return";
    }
    // A carriage return elsewhere in a word still has to be typed, so it never ends.
    StartGameWith("a\rb\n");
    for (int key : {int{'A'}, 13, int{'B'}, 0}) {
        EXPECT_EQ(Frame(key).find("HIT"), std::string::npos);
    }
    EXPECT_EQ(gameplay.word->index, 1);
}

TEST(GameplayFrames, EscapeReplacesTheWordAndLosesThatFramesKey) {
    StartGameWith("ab\n");
    Frame('A');
    ASSERT_STREQ(key_input, "a");
    Particle& p = RainKZ_BG[0];
    p.position = {400, 300};
    p.speed = {1, 1};
    p.life = 50;

    gameplay.word->x = -100;  // right edge exactly 0: still in
    EXPECT_EQ(Frame(0), "");
    EXPECT_EQ(gameplay.word->x, -125);
    Vector2 moved = p.position;

    // right edge below 0: "FIM", a new word, and the rest of the frame skipped
    EXPECT_EQ(Frame('A'), "FIM\n");
    EXPECT_EQ(gameplay.word->index, 0) << "the key of the escape frame is lost";
    EXPECT_STREQ(key_input, "");
    EXPECT_EQ(gameplay.word->x, 803) << "the new word does not move in this frame";
    EXPECT_EQ(p.position.x, moved.x) << "no particle upkeep in this frame";
    EXPECT_EQ(p.position.y, moved.y);
    EXPECT_EQ(gameplay.score, 0);

    // the next frame runs in full again
    EXPECT_EQ(Frame('A'), "SIZE: 2 INDEX: 1\n");
    EXPECT_EQ(gameplay.word->x, 778);
}

TEST(GameplayFrames, RestartXIsEightHundredPlusTheOutgoingLength) {
    StartGameWith("hello\n");
    for (int key : {'H', 'E', 'L', 'L'}) {
        Frame(key);
    }
    EXPECT_EQ(Frame('O'), "SIZE: 5 INDEX: 5\nHIT\n");
    EXPECT_EQ(gameplay.word->x + gameplay.config->step, 806);
}

// A word is one line of 45-pixel text with its red layer 2 pixels lower: its
// top is drawn from 0 to the window's height less those 47 pixels, so the
// whole word is always in sight.
TEST(GameplayFrames, NewWordsAreDrawnWhollyInsideTheWindow) {
    EXPECT_EQ(kWordMaxY, 600 - 47);
    StartGameWith("ok\n");
    int lowest = kWordMaxY;
    int highest = 0;
    for (int draw = 0; draw < 20000; ++draw) {
        GameplayResetWord(&gameplay);
        lowest = std::min(lowest, gameplay.word->y);
        highest = std::max(highest, gameplay.word->y);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 600 - 47);
}

TEST(GameplayFrames, TwoKeysOfOneFrameAreMatchedInOrderInTheNextFrames) {
    StartGameWith("ok\n");
    // both keys reach the game within one frame, as KeyQueue_Collect queues them
    KeyQueue_Push('O');
    KeyQueue_Push('K');
    EXPECT_EQ(Frame(KeyQueue_Pop()), "SIZE: 2 INDEX: 1\n");
    EXPECT_EQ(Frame(KeyQueue_Pop()), "SIZE: 2 INDEX: 2\nHIT\n");
    EXPECT_EQ(gameplay.score, 1);
    EXPECT_EQ(KeyQueue_Pop(), 0);
}

// Keys still queued when the word is replaced were typed at the outgoing word:
// the new word starts with none of them, whether the old one was completed or
// escaped.
TEST(GameplayFrames, KeysQueuedForTheOldWordAreDroppedWhenItIsReplaced) {
    struct Case {
        const char* name;
        int lastX;        // the word's x before the frame that replaces it
        const char* out;  // that frame's console lines
        int score;
    };
    const Case cases[] = {
        {"completed", 500, "SIZE: 2 INDEX: 2\nHIT\n", 1},
        {"escaped", -101, "FIM\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartGameWith("ok\n");  // every new word is "ok" again
        EXPECT_EQ(Frame('O'), "SIZE: 2 INDEX: 1\n");
        gameplay.word->x = c.lastX;
        // a fast typist: four keys reach the game within one frame
        for (int key : {'K', 'O', 'K', 'O'}) {
            KeyQueue_Push(key);
        }
        EXPECT_EQ(Frame(KeyQueue_Pop()), c.out);
        EXPECT_EQ(gameplay.score, c.score);
        EXPECT_EQ(KeyQueue_Size(), 0);
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(Frame(KeyQueue_Pop()), "");
        }
        EXPECT_EQ(gameplay.word->index, 0) << "the new word was typed by the old word's keys";
        EXPECT_STREQ(key_input, "");
        EXPECT_EQ(gameplay.score, c.score);
    }
}

TEST(GameplayScore, ColourCounterRunsInTheFirstSecondOfEveryTen) {
    StartGameWith("ab\n");  // never typed, so nothing else changes
    int steps[701] = {0};
    for (int frame = 1; frame <= 700; ++frame) {
        int before = color_index;
        Frame(0);
        steps[frame] = color_index - before;
    }
    for (int frame = 1; frame <= 700; ++frame) {
        bool window = frame <= 59 || (frame >= 600 && frame <= 659);
        EXPECT_EQ(steps[frame], window ? 1 : 0) << "frame " << frame;
    }
    // 59 steps, then 60: between windows the score rests on the fifth colour
    EXPECT_EQ(color_index, 119);
    Color rest = Gameplay_ScoreColor();
    EXPECT_EQ(rest.r, 245);
    EXPECT_EQ(rest.g, 245);
    EXPECT_EQ(rest.b, 245);
}

TEST(GameplayScore, TextShowsHundredsPerWord) {
    char text[32];
    const int cases[][2] = {{0, 0}, {1, 100}, {2, 200}, {37, 3700}};
    for (const auto& c : cases) {
        gameplay.score = c[0];
        Gameplay_ScoreText(text, sizeof(text));
        EXPECT_EQ(std::string(text), "Score " + std::to_string(c[1]));
    }
}

TEST(GameplayLevels, RowZeroStepsTwentyFiveAndInitLevelPicksRowsOneToThree) {
    EXPECT_EQ(level_config[0].step, 25);
    const int expected[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 1}, {7, 2}};
    for (const auto& c : expected) {
        Gameplay_InitLevel(c[0]);
        EXPECT_EQ(gameplay.level, c[1]);
        EXPECT_EQ(gameplay.config, &level_config[c[1]]);
    }
    gameplay.config = &level_config[0];
}

void WriteWords(const std::string& fixture) {
    std::remove("words");
    if (fixture.empty()) {
        return;
    }
    std::ifstream in(kFixtures + fixture, std::ios::binary);
    std::ofstream out("words", std::ios::binary);
    out << in.rdbuf();
}

std::string StartNewGame() {
    testing::internal::CaptureStdout();
    Gameplay_InitNewGame();
    return testing::internal::GetCapturedStdout();
}

TEST(GameplayStart, LoadsWordsDrawsThePoolAndPlacesTheFirstWord) {
    WriteWords("one_word");
    std::string out = StartNewGame();
    EXPECT_EQ(out, "1 lines loaded!\n\n");
    for (int i = 0; i < kPoolWords; ++i) {
        EXPECT_STREQ(gameplay.words[i], "zindle\n");
    }
    EXPECT_STREQ(gameplay.word->text, "zindle\n");
    EXPECT_EQ(gameplay.word->length, 7);
    EXPECT_EQ(gameplay.word->x, 750);
    EXPECT_EQ(gameplay.level, 0);
    EXPECT_EQ(gameplay.config->step, 25);
    EXPECT_EQ(gameplay.score, 0);
}

TEST(GameplayStart, TheFirstWordIsWhollyInsideTheWindow) {
    WriteWords("one_word");
    int highest = 0;
    for (int start = 0; start < 300; ++start) {
        StartNewGame();
        EXPECT_GE(gameplay.word->y, 0);
        highest = std::max(highest, gameplay.word->y);
    }
    EXPECT_LE(highest, 600 - 47);
    EXPECT_GT(highest, 500) << "the draw still spans the window";
}

// The carriage returns of a list saved with Windows line ends stay in the
// words, and every word can still be completed.
TEST(GameplayStart, EveryWordOfACrlfListCanBeCompleted) {
    WriteWords("crlf");
    EXPECT_EQ(StartNewGame(), "2 lines loaded!\n\n");
    RainKZ_BG = Particle_Init(kMaxParticles);
    std::memset(key_input, 0, sizeof(key_input));
    KeyQueue_Clear();
    for (int word = 0; word < 6; ++word) {
        std::string text = gameplay.word->text;
        ASSERT_TRUE(text == "apple\r\n" || text == "banana\r\n") << text;
        gameplay.word->x = kFirstWordX;
        std::string out;
        for (char c : text.substr(0, text.size() - 2)) {
            out = Frame(std::toupper(static_cast<unsigned char>(c)));
        }
        EXPECT_NE(out.find("HIT\n"), std::string::npos) << text;
        EXPECT_EQ(gameplay.score, word + 1);
    }
    std::remove("words");
}

TEST(GameplayStart, WithoutUsableWordsPlaysTheBuiltInListAfterOneWarning) {
    struct Case {
        const char* fixture;  // "" for no file at all
        const char* loaded;
    };
    for (const Case& c : {Case{"", ""}, Case{"empty", "0 lines loaded!\n\n"},
                          Case{"no_complete_line", "0 lines loaded!\n\n"}}) {
        WriteWords(c.fixture);
        std::string out = StartNewGame();
        SCOPED_TRACE(c.fixture);
        EXPECT_EQ(out.rfind(c.loaded, 0), 0u) << out;
        EXPECT_NE(out.find("WARNING: TYPIST: word list \"words\""), std::string::npos) << out;
        EXPECT_NE(out.find("built-in list"), std::string::npos) << out;
        ASSERT_NE(dt, nullptr);
        ASSERT_GT(dt->count, 0);
        Dictionary* builtin = dictionary_builtin();
        for (int i = 0; i < kPoolWords; ++i) {
            bool known = false;
            for (int w = 0; w < builtin->count; ++w) {
                known = known || std::strcmp(gameplay.words[i], builtin->words[w]) == 0;
            }
            EXPECT_TRUE(known) << gameplay.words[i];
        }
        EXPECT_GT(gameplay.word->length, 1);
    }
    std::remove("words");
}
// Lines that cannot be typed are left out, and the player reads how many in
// one warning line; with nothing typeable left, the built-in list plays.
TEST(GameplayStart, LinesThatCannotBeTypedAreCountedInOneWarning) {
    struct Case {
        std::string bytes;
        const char* warning;  // "" for none
        bool builtin;
    };
    const Case cases[] = {
        {"gr\xc3\xbcn\n\xff\nta\tb\nok\n",
         "WARNING: TYPIST: word list \"words\": 2 lines left out, they cannot be typed "
         "(1 not UTF-8, 1 with control characters)\n",
         false},
        {"\xef\xbb\xbfsnow\n", "", false},
        {"gru\xcc\x88n\nzero\xe2\x80\x8bwidth\n\xff\n",
         "WARNING: TYPIST: word list \"words\": 2 lines left out, they cannot be typed "
         "(1 not UTF-8, 0 with control characters, 1 with characters no key types)\n",
         false},
        {"\xff\n\x01\n", "holds no line that can be typed, playing with the built-in list", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        {
            std::ofstream out("words", std::ios::binary);
            out << c.bytes;
        }
        const std::string out = StartNewGame();
        size_t warnings = 0;
        for (size_t at = out.find("WARNING"); at != std::string::npos;
             at = out.find("WARNING", at + 1)) {
            ++warnings;
        }
        if (*c.warning == '\0') {
            EXPECT_EQ(warnings, 0u) << out;
        } else {
            EXPECT_NE(out.find(c.warning), std::string::npos) << out;
            EXPECT_EQ(warnings, c.builtin ? 2u : 1u) << out;
        }
        Dictionary* builtin = dictionary_builtin();
        EXPECT_EQ(dt->count == builtin->count && std::strcmp(dt->words[0], builtin->words[0]) == 0,
                  c.builtin);
        for (int i = 0; i < dt->count; ++i) {
            EXPECT_EQ(std::string(dt->words[i]).find_first_of("\xff\t\x01"), std::string::npos);
        }
    }
    std::remove("words");
}
}  // namespace
