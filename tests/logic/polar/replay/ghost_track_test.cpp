/*
 * Writes a ghost's path as text and reads it back, gives the reader texts it must refuse, and
 * checks how the gap between two tick counts is worded. The tests share no state, and the run id
 * given to ghostParse must match the one in the text.
 */
#include "replay/ghost_track.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GhostTrack, ThePathComesBackAsItWasWritten) {
    GhostTrack track;
    // Each pair is a step from the place before it. The first leaves the start as it is and comes
    // out as the absolute 500,180; three equal steps of 4,0 in a row fold into 3*4,0, while a lone
    // 0,0 carries no count.
    const int moves[][2] = {{0, 0}, {0, 0}, {4, 0}, {4, 0}, {4, 0}, {-1, 3}, {0, 0}, {-600, -40}};
    int x = 500;
    int y = 180;
    for (const auto& move : moves) {
        x += move[0];
        y += move[1];
        track.x.push_back(x);
        track.y.push_back(y);
    }
    track.fedTicks = {3, 6};
    const std::string text = ghostFormat(track, "0123456789abcdef");
    EXPECT_EQ(text,
              "polar ghost 1; replay 0123456789abcdef; ticks 8; fed 3 6\n"
              "500,180 0,0 3*4,0 -1,3 0,0 -600,-40\n");
    GhostTrack read;
    std::string why;
    ASSERT_TRUE(ghostParse(text, "0123456789abcdef", &read, &why)) << why;
    EXPECT_EQ(read.x, track.x);
    EXPECT_EQ(read.y, track.y);
    EXPECT_EQ(read.fedTicks, track.fedTicks);
}

// The good text holds three ticks: the start 5,5 and two steps of 1,0. Cutting five characters
// leaves "5,5 2", a count with no step after it.
TEST(GhostTrack, AGhostOfAnotherRunOrDamagedIsNotShown) {
    const std::string good = "polar ghost 1; replay 0123456789abcdef; ticks 3; fed 1\n5,5 2*1,0\n";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"another run's", "polar ghost 1; replay ffffffffffffffff; ticks 3; fed 1\n5,5 2*1,0\n"},
        {"cut short", good.substr(0, good.size() - 5)},
        {"more ticks than it says",
         "polar ghost 1; replay 0123456789abcdef; ticks 2; fed\n5,5 2*1,0\n"},
        {"a run of none",
         "polar ghost 1; replay 0123456789abcdef; ticks 3; fed\n5,5 0*1,0 1,1 1,1\n"},
        {"a count first", "polar ghost 1; replay 0123456789abcdef; ticks 3; fed\n3*5,5\n"},
        {"far off the level", "polar ghost 1; replay 0123456789abcdef; ticks 1; fed\n5,999999\n"},
        {"a word", "polar ghost 1; replay 0123456789abcdef; ticks 1; fed\nhere\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GhostTrack read;
        std::string why;
        EXPECT_FALSE(ghostParse(c.text, "0123456789abcdef", &read, &why));
        EXPECT_FALSE(why.empty());
    }
}

// The sign is live less ghost, so minus means the live game got there in fewer ticks. 3579 ticks
// round to a full 60 seconds and must carry into the minute.
TEST(GhostTrack, TheSplitSaysHowFarAheadOrBehindToTheTenth) {
    const struct {
        int live;
        int ghost;
        const char* text;
    } cases[] = {
        {1000, 1191, "-0:03.2"},                          // 191 ticks: 3.20 s
        {1060, 1000, "+0:01.0"},                          // 60 ticks: 1.006 s
        {1000, 1000, "+0:00.0"}, {1000, 997, "+0:00.1"},  // 3 ticks: 0.05 s, rounded up
        {5000, 1000, "+1:07.1"},                          // 4000 ticks: 67.07 s
        {0, 3579, "-1:00.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ghostSplitText(c.live, c.ghost), c.text) << c.live << " against " << c.ghost;
    }
}

}  // namespace
