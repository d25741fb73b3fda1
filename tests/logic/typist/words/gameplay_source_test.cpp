// A text's words through the rules: they come in the source's order, each
// typed or escaped word is reported to it, and after the last word nothing
// more scores.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "look/particles.h"
#include "records/tally.h"
#include "words/gameplay.h"
#include "words/key_queue.h"

namespace {
std::vector<std::string> sourceWords;
size_t sourceNext = 0;
std::vector<bool> outcomes;

bool Next(std::string* word) {
    if (sourceNext >= sourceWords.size()) {
        return false;
    }
    *word = sourceWords[sourceNext++];
    return true;
}

void Done(bool typed) {
    outcomes.push_back(typed);
}

const WordSource kSource = {Next, Done};

std::string Frame(int key, float width = 100.0f) {
    testing::internal::CaptureStdout();
    Gameplay_Update(key, width);
    return testing::internal::GetCapturedStdout();
}

void Type(const std::string& word) {
    for (char c : word) {
        Frame(static_cast<unsigned char>(c));
    }
}
}  // namespace

TEST(GameplaySource, ATextsWordsComeInOrderAndEachIsReported) {
    gameplay.words = new char*[kPoolWords];
    for (int i = 0; i < kPoolWords; ++i) {
        gameplay.words[i] = new char[kWordBufferSize]();
        std::strcpy(gameplay.words[i], "pool\n");
    }
    gameplay.word = TextData_Start("pool\n", kFirstWordX, 300);
    gameplay.config = &level_config[0];
    gameplay.score = 0;
    RainKZ_BG = Particle_Init(kMaxParticles);
    KeyQueue_Clear();
    Tally_Reset();
    sourceWords = {"Snow", "fell.", "It's"};
    sourceNext = 0;
    outcomes.clear();

    Gameplay_SetWordSource(&kSource);
    testing::internal::CaptureStdout();
    Gameplay_TakeSourceWord();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WORD: Snow\n");
    EXPECT_STREQ(gameplay.word->text, "Snow\n");
    EXPECT_EQ(gameplay.word->x, kFirstWordX);

    Type("snow");  // either case
    EXPECT_STREQ(gameplay.word->text, "fell.\n") << "the next word, not one of the pool";
    Type("fell");
    EXPECT_EQ(gameplay.word->index, 4) << "the full stop is still to type";
    // The word escapes with its full stop untyped.
    gameplay.word->x = -200;
    EXPECT_NE(Frame(0).find("WORD: It's"), std::string::npos);
    Type("it's");
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(Gameplay_SourceEnded());
    EXPECT_EQ(gameTally.wordsCompleted, 2);
    EXPECT_EQ(gameTally.wordsEscaped, 1);
    // The empty word left after the text scores nothing, however long.
    for (int i = 0; i < 10; ++i) {
        Frame(0);
    }
    EXPECT_EQ(gameTally.wordsCompleted, 2);
    EXPECT_EQ(gameplay.score, 2);
    Gameplay_SetWordSource(nullptr);
    EXPECT_FALSE(Gameplay_SourceEnded());
}
