/*
 * Writes a run as text, reads it back, and then hands the reader texts damaged in known ways. The
 * round trip, size and damage tests start from sampleRun, while the last test builds its own
 * bodies and hashes them with replayHash, so that they reach the checks behind the checksum. Each
 * refusal is matched by a fragment of its reason, which shows that the right check caught it.
 */
#include "replay/replay_format.h"

#include <allegro5/keycodes.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

Replay sampleRun() {
    Replay run;
    run.version = "1.2.3";
    run.level = "level1";
    run.levelData = "0123456789abcdef";
    // Above 2147483647, so the seed comes back whole only if it is handled as unsigned.
    run.seed = 4000000000u;
    run.outcome = "out of lives";
    run.ticks = 9135;
    run.endTick = 9135;
    const ReplayEvent events[] = {
        {0, ReplayEventKind::kRelease, ALLEGRO_KEY_SPACE, 0},
        {240, ReplayEventKind::kPress, ALLEGRO_KEY_RIGHT, 0},
        {240, ReplayEventKind::kPress, ALLEGRO_KEY_UP, 0},
        {275, ReplayEventKind::kRelease, ALLEGRO_KEY_RIGHT, 0},
        {900, ReplayEventKind::kSnow, 0, 0},
        {1000, ReplayEventKind::kPause, 0, 118},
        {1000, ReplayEventKind::kPress, ALLEGRO_KEY_LEFT, 0},
        {1001, ReplayEventKind::kPress, ALLEGRO_KEY_DOWN, 0},
        {9135, ReplayEventKind::kPress, ALLEGRO_KEY_SPACE, 0},
    };
    // Three copies make a longer run whose ticks still rise. Divided by 4, the last event falls on
    // 2283, before the next copy starts at 3000, and the third copy ends at 8283, short of the end
    // tick 9135. Ticks 1000 and 1001 both become 250, so the order of events within one tick has
    // to survive as well.
    for (int i = 0; i < 3; ++i) {
        for (ReplayEvent event : events) {
            event.tick = event.tick / 4 + i * 3000;
            run.events.push_back(event);
        }
    }
    return run;
}

TEST(ReplayFormat, ARunComesBackAsItWasWritten) {
    const Replay run = sampleRun();
    const std::string text = replayFormat(run);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "polar replay 1; version 1.2.3; level level1; data 0123456789abcdef; seed "
              "4000000000; outcome out of lives; ticks 9135");
    Replay read;
    std::string why;
    ASSERT_TRUE(replayParse(text, &read, &why)) << why;
    EXPECT_EQ(read.version, run.version);
    EXPECT_EQ(read.level, run.level);
    EXPECT_EQ(read.levelData, run.levelData);
    EXPECT_EQ(read.seed, run.seed);
    EXPECT_EQ(read.outcome, run.outcome);
    EXPECT_EQ(read.ticks, run.ticks);
    EXPECT_EQ(read.endTick, run.endTick);
    EXPECT_EQ(read.events, run.events);
    EXPECT_EQ(replayFormat(read), text);
}

// A won ten-minute run pressing a key every 10 ticks (a busy player: the
// planned routes press one about every 40) fits in 64 KB.
TEST(ReplayFormat, ATenMinuteRunIsSmall) {
    Replay run = sampleRun();
    run.events.clear();
    const int tenMinutes = 10 * 60 * 60;
    const int keys[] = {ALLEGRO_KEY_LEFT, ALLEGRO_KEY_UP, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_DOWN};
    // Presses and releases take turns, and i / 2 keeps the same key for both halves of a pair.
    // 36000 ticks at one event every 10 make 3600 events, which leaves about 18 bytes for each
    // within 64 KB.
    for (int tick = 0, i = 0; tick < tenMinutes; tick += 10, ++i) {
        const ReplayEventKind kind =
            i % 2 == 0 ? ReplayEventKind::kPress : ReplayEventKind::kRelease;
        run.events.push_back({tick, kind, keys[(i / 2) % 4], 0});
    }
    run.ticks = run.endTick = tenMinutes;
    const std::string text = replayFormat(run);
    EXPECT_LT(text.size(), 64u * 1024) << text.size() << " bytes";
}

TEST(ReplayFormat, BadFilesAreToldApartAndNeverRead) {
    const std::string good = replayFormat(sampleRun());
    const size_t body = good.find('\n') + 1;
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(4000, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    std::string flipped = good;
    // Choosing by the present character makes sure that the text really changes.
    flipped[body + 5] = flipped[body + 5] == 'R' ? 'L' : 'R';
    std::string laterEvent = good;
    // Two characters replace two, so the rest of the body keeps its place and only the checksum
    // can give the edit away.
    laterEvent.replace(body, 2, "99");
    struct Case {
        const char* name;
        std::string text;
        const char* why;  // a part of the sentence given
    };
    // The header cases splice new text between pieces of the good run and leave its body and
    // checksum as they were. In the over-long time, body - 1 is the newline that ends the header,
    // so only the number is swapped.
    const Case cases[] = {
        {"empty", "", "not a polar replay"},
        {"random bytes", noise, "not a polar replay"},
        {"a results file", "date\toutcome\tseconds\n2026-12-24\twon\t99.0\n", "not a polar replay"},
        {"cut in its header", good.substr(0, 30), "truncated"},
        {"cut after its header", good.substr(0, body), "truncated"},
        {"cut in its events", good.substr(0, body + 40), "truncated"},
        {"cut inside its end line", good.substr(0, good.size() - 5), "truncated"},
        {"a key changed", flipped, "checksum"},
        {"an event moved", laterEvent, "checksum"},
        {"another format", "polar replay 9" + good.substr(good.find(';')), "format 9"},
        {"a header field missing",
         good.substr(0, good.find("; seed")) + good.substr(good.find("; outcome")), "header"},
        {"a header time beyond any run",
         good.substr(0, good.find("ticks ") + 6) + "99999999999" + good.substr(body - 1), "header"},
        {"a negative seed",
         good.substr(0, good.find("seed ") + 5) + "-1" + good.substr(good.find("; outcome")),
         "header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Replay read;
        std::string why;
        EXPECT_FALSE(replayParse(c.text, &read, &why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

// A damaged body whose checksum was worked out again (by hand, or by a tool
// that writes runs) is still read with care.
TEST(ReplayFormat, EventsBeyondReasonAreRefusedEvenWithAGoodChecksum) {
    struct Case {
        const char* name;
        const char* events;
        const char* why;
    };
    // A key event is a gap in ticks and then a letter, with nothing after it, while a pause needs
    // a length after its P. The gaps add up: three of 2000000 reach 6000000, too long for a run,
    // and 20000 lies beyond the end tick 10000.
    const Case cases[] = {
        {"an unknown letter", "10X\n", "damaged at event 1"},
        {"a letter without its gap", "R\n", "damaged at event 1"},
        {"a pause without its length", "3P\n", "damaged at event 1"},
        {"a key with a number", "3R5\n", "damaged at event 1"},
        {"a gap beyond any run", "1R 99999999999L\n", "damaged at event 2"},
        {"ticks summed beyond any run", "2000000R 2000000L 2000000U\n", "past the longest"},
        {"an event after the end", "20000R\n", "after its end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body = std::string(c.events) + "end 10000 ";
        // The hash covers the events and the end line up to and including the space before the
        // hash itself; leaving out that space would make every case fail on its checksum instead.
        body += replayHash(body.data(), body.size()) + "\n";
        const std::string text =
            "polar replay 1; version 1; level level1; data 0123456789abcdef; seed 1; outcome "
            "won; ticks 10000\n" +
            body;
        Replay read;
        std::string why;
        EXPECT_FALSE(replayParse(text, &read, &why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

}  // namespace
