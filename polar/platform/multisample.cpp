/*
 * Turns the player's choice, the game's wish and the driver's answer into a sample count and a log
 * reason. A valid count or "off" wins outright; everything else follows the automatic rules, where
 * a software renderer gets 0. It keeps no state, so it can be asked before the window exists and
 * again once granted is known.
 */
#include "platform/multisample.h"

namespace {
constexpr int kMaxSampleCount = 64;
constexpr const char* kPlayerOff = "off, as the player chose";

// A whole number from 0 to kMaxSampleCount, or -1.
int parseCount(const std::string& text) {
    // Two digits at most, so count cannot overflow: "64" passes, "65" and "064" give -1.
    if (text.empty() || text.size() > 2) {
        return -1;
    }
    int count = 0;
    for (char digit : text) {
        if (digit < '0' || digit > '9') {
            return -1;
        }
        count = count * 10 + (digit - '0');
    }
    return count <= kMaxSampleCount ? count : -1;
}

// "G, the nearest ..." once the window has fewer samples than asked for.
std::string shortfall(int asked, int granted, const char* whose) {
    if (granted == kWindowNotMade || granted == asked) {
        return "";
    }
    if (granted == 0) {
        return std::string("0: the driver gives none") + whose;
    }
    // Asked 8 and granted 4, the player reads "4, the nearest the driver gives to 8 asked for by
    // the player".
    return std::to_string(granted) + ", the nearest the driver gives" + whose;
}
}  // namespace

MultisampleDecision decideMultisample(const std::string& choice, int wanted,
                                      const MultisampleDriver& driver) {
    const int count = choice == "off" ? 0 : parseCount(choice);
    // A refused count is -1 and falls through to the automatic rules.
    if (choice != kMultisampleAuto && count >= 0) {
        // The player's choice stands, on any renderer.
        if (count == 0) {
            return {true, 0, kPlayerOff};
        }
        const std::string whose = " to " + std::to_string(count) + " asked for by the player";
        return {true, count, shortfall(count, driver.granted, whose.c_str())};
    }
    const bool understood = choice == kMultisampleAuto;
    std::string reason = understood ? ""
                                    : "option " + std::string(kMultisampleOption) + choice +
                                          " not understood, auto used";
    const auto add = [&reason](const std::string& part) {
        if (!part.empty()) {
            reason += (reason.empty() ? "" : "; ") + part;
        }
    };
    if (driver.software) {
        add("off: software renderer (" + driver.renderer + ")");
        return {understood, 0, reason};
    }
    add(shortfall(wanted, driver.granted, ""));
    return {understood, wanted, reason};
}
