#include "platform/game_random.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// glibc's own rand is the reference: the game's draws the same numbers from
// the same seeds, also those above 2^31 (read as negative words) and 0.
#ifdef __GLIBC__
TEST(GameRandom, DrawsWhatGlibcsRandDraws) {
    for (unsigned seed : {0u, 1u, 7u, 42u, 123456789u, 2147483647u, 2147483648u, 4204837084u,
                          4294967295u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        gameSrand(seed);
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(gameRand(), std::rand()) << "draw " << i;
        }
    }
}
#endif

// The first draws after srand(1), as glibc gives them: the same on a build
// whose C library has another rand (Windows, the browser).
TEST(GameRandom, TheSameSequenceWithoutGlibc) {
    gameSrand(1);
    EXPECT_EQ(gameRand(), 1804289383);
    EXPECT_EQ(gameRand(), 846930886);
    EXPECT_EQ(gameRand(), 1681692777);
}

}  // namespace
