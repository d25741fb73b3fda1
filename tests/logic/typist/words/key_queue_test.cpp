// Our queue of keys not yet taken: first in, first out, bounded.
#include "words/key_queue.h"

#include <gtest/gtest.h>

namespace {
TEST(KeyQueue, KeysComeOutInTheOrderTheyWentIn) {
    KeyQueue_Clear();
    for (int key : {int{'Z'}, int{'I'}, int{'N'}}) {
        EXPECT_TRUE(KeyQueue_Push(key));
    }
    EXPECT_EQ(KeyQueue_Size(), 3);
    EXPECT_EQ(KeyQueue_Pop(), 'Z');
    EXPECT_TRUE(KeyQueue_Push('D'));  // arrives while others wait
    EXPECT_EQ(KeyQueue_Pop(), 'I');
    EXPECT_EQ(KeyQueue_Pop(), 'N');
    EXPECT_EQ(KeyQueue_Pop(), 'D');
    EXPECT_EQ(KeyQueue_Pop(), 0) << "an empty queue gives 0, like raylib's";
}

TEST(KeyQueue, ZeroIsNotAKeyAndAFullQueueRefusesMore) {
    KeyQueue_Clear();
    KeyQueue_Push(0);
    EXPECT_EQ(KeyQueue_Size(), 0);
    for (int i = 0; i < kKeyQueueCapacity; ++i) {
        ASSERT_TRUE(KeyQueue_Push(32 + i % 90));
    }
    EXPECT_FALSE(KeyQueue_Push('X'));
    EXPECT_EQ(KeyQueue_Size(), kKeyQueueCapacity);
    for (int i = 0; i < kKeyQueueCapacity; ++i) {
        ASSERT_EQ(KeyQueue_Pop(), 32 + i % 90) << i;  // wraps around the ring in order
    }
    EXPECT_EQ(KeyQueue_Size(), 0);
}
}  // namespace
