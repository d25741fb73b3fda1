#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/multisample.h"

namespace {

constexpr int kWanted = 16;  // what the game's window asks for
const char* const kLlvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
const char* const kCard = "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)";

struct DecideCase {
    const char* choice;
    bool software;
    int granted;         // kWindowNotMade: asked before the window exists
    int samples;         // to ask for
    const char* reason;  // exact text for the log
};

const char* const kOffSoftware = "off: software renderer (llvmpipe (LLVM 15.0.6, 256 bits))";

// Columns: choice, software renderer, samples granted | samples asked, reason.
const DecideCase kDecideCases[] = {
    // A card asks for what the game wants; all granted, nothing to say.
    {"auto", false, kWindowNotMade, kWanted, ""},
    {"auto", false, 16, kWanted, ""},
    // A card that gives fewer keeps the nearest level, and the log says so.
    {"auto", false, 8, kWanted, "8, the nearest the driver gives"},
    {"auto", false, 0, kWanted, "0: the driver gives none"},
    // A software renderer draws without, from the start.
    {"auto", true, kWindowNotMade, 0, kOffSoftware},
    {"auto", true, 0, 0, kOffSoftware},
    // The player's choice stands, on any renderer.
    {"off", false, kWindowNotMade, 0, "off, as the player chose"},
    {"0", true, 0, 0, "off, as the player chose"},
    {"4", true, kWindowNotMade, 4, ""},
    {"4", true, 4, 4, ""},
    {"16", true, 4, 16, "4, the nearest the driver gives to 16 asked for by the player"},
    {"64", false, 0, 64, "0: the driver gives none to 64 asked for by the player"},
    // An option not understood is auto, and the log says so.
    {"lots", true, 0, 0,
     "option --multisample=lots not understood, auto used; off: software renderer (llvmpipe "
     "(LLVM 15.0.6, 256 bits))"},
    {"65", false, 16, kWanted, "option --multisample=65 not understood, auto used"},
    {"", false, 8, kWanted,
     "option --multisample= not understood, auto used; 8, the nearest the driver gives"},
    {"OFF", false, 16, kWanted, "option --multisample=OFF not understood, auto used"},
    {"-4", false, 16, kWanted, "option --multisample=-4 not understood, auto used"},
};

TEST(MultisampleTest, DecisionFollowsThePolicyAndSaysWhy) {
    for (const DecideCase& c : kDecideCases) {
        const MultisampleDriver driver{c.software, c.software ? kLlvmpipe : kCard, c.granted};
        const MultisampleDecision decision = decideMultisample(c.choice, kWanted, driver);
        const std::string where = std::string(c.choice) +
                                  (c.software ? " / software " : " / card ") +
                                  std::to_string(c.granted);
        EXPECT_EQ(decision.samples, c.samples) << where;
        const std::string reason = c.reason;
        EXPECT_EQ(decision.reason, reason) << where;
        const bool understood = std::string(c.choice) == "auto" || reason.rfind("option", 0) != 0;
        EXPECT_EQ(decision.understood, understood) << where;
    }
}

}  // namespace
