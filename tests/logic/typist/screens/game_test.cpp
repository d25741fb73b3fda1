// A new game after a results card: the list stays loaded, the pool is drawn
// anew, and everything the last game left behind starts over at the same
// pace.
#include "screens/game.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "words/gameplay.h"
#include "words/key_queue.h"

namespace {
const std::string kFixtures = std::string(TEST_FIXTURE_DIR) + "/typist/";

TEST(GameRestart, ScoreZeroANewPoolAndTheSamePace) {
    testing::internal::CaptureStdout();
    Gameplay_InitNewGame((kFixtures + "three_lines").c_str());
    testing::internal::GetCapturedStdout();
    Gameplay_SetStep(4);
    RainKZ_BG = Particle_Init(kMaxParticles);
    const Dictionary* list = dt;
    char** pool = gameplay.words;
    TextData* word = gameplay.word;

    // What a played game leaves behind.
    gameplay.score = 7;
    word->x = 120;
    word->index = 2;
    std::strcpy(key_input, "fr");
    KeyQueue_Push('Q');
    frameCounter = 900;
    color_index = 33;
    Particle_Rain(RainKZ_BG, 100, 100, 10, 50, 0);

    std::set<std::string> pools;
    for (int game = 0; game < 20; ++game) {
        Game_Restart(4);
        EXPECT_EQ(gameplay.score, 0);
        EXPECT_EQ(gameplay.config->step, 4);
        EXPECT_EQ(word->x, kFirstWordX);
        EXPECT_GE(word->y, 0);
        EXPECT_LE(word->y, kWordMaxY);
        EXPECT_EQ(word->index, 0);
        EXPECT_EQ(word->hit, 0);
        EXPECT_STREQ(word->text, gameplay.words[0]);
        EXPECT_STREQ(key_input, "");
        EXPECT_EQ(KeyQueue_Size(), 0);
        EXPECT_EQ(frameCounter, 0);
        EXPECT_EQ(color_index, 0);
        for (int i = 0; i < kMaxParticles; ++i) {
            EXPECT_EQ(RainKZ_BG[i].texture, nullptr) << "slot " << i;
        }
        // The records are the game's own; only their contents change.
        EXPECT_EQ(dt, list);
        EXPECT_EQ(gameplay.words, pool);
        EXPECT_EQ(gameplay.word, word);
        std::string drawn;
        for (int i = 0; i < kPoolWords; ++i) {
            drawn += gameplay.words[i];
        }
        pools.insert(drawn);
    }
    EXPECT_GT(pools.size(), 10u) << "each game draws its pool anew";

    Game_Restart(0);  // no pace of the player's: the first level row
    EXPECT_EQ(gameplay.config->step, level_config[0].step);
}
}  // namespace
