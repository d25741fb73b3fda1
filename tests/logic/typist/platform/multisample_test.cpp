#include "platform/multisample.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kLlvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
const char* const kCard = "Mesa Intel(R) UHD Graphics 620 (KBL GT2)";

struct DecideCase {
    const char* choice;
    bool software;
    int granted;         // kWindowNotMade: asked before the window exists
    int samples;         // to ask for
    const char* reason;  // exact text for the log
};

// Columns: choice, software renderer, samples granted | samples asked, reason.
const DecideCase kDecideCases[] = {
    // A card asks for the four samples; granted, nothing to say.
    {"auto", false, kWindowNotMade, 4, ""},
    {"auto", false, 4, 4, ""},
    {"auto", false, 0, 4, "0: the driver gives no more"},
    // A software renderer draws without, from the start.
    {"auto", true, kWindowNotMade, 0, "off: software renderer (llvmpipe (LLVM 15.0.6, 256 bits))"},
    {"auto", true, 0, 0, "off: software renderer (llvmpipe (LLVM 15.0.6, 256 bits))"},
    // The player's choice stands, on any renderer.
    {"off", false, kWindowNotMade, 0, "off, as the player chose"},
    {"0", true, 0, 0, "off, as the player chose"},
    {"4", true, 4, 4, ""},
    {"8", false, 4, 4, "4: raylib asks for 4, not the 8 the player chose"},
    {"4", false, 0, 4, "0: the driver gives no more"},
    // An option not understood is auto, and the log says so.
    {"many", true, 0, 0,
     "option --multisample=many not understood, auto used; off: software renderer (llvmpipe "
     "(LLVM 15.0.6, 256 bits))"},
    {"-1", false, 4, 4, "option --multisample=-1 not understood, auto used"},
};

TEST(MultisampleTest, DecisionFollowsThePolicyAndSaysWhy) {
    for (const DecideCase& c : kDecideCases) {
        const MultisampleDriver driver{c.software, c.software ? kLlvmpipe : kCard, c.granted};
        const MultisampleDecision decision = Multisample_Decide(c.choice, driver);
        const std::string where = std::string(c.choice) +
                                  (c.software ? " / software " : " / card ") +
                                  std::to_string(c.granted);
        EXPECT_EQ(decision.samples, c.samples) << where;
        EXPECT_EQ(decision.reason, c.reason) << where;
    }
}

}  // namespace
