/*
 * Decides whether the game window is opened with four-times multisampling, then logs what came of
 * it. The same policy function runs twice: before the window exists, to choose whether to ask for
 * samples, and afterwards with the granted count filled in, to word the reason. The driver probe
 * has to come before the window and its release after it.
 */
#include "platform/multisample.h"

#include <raylib.h>

#include <cstring>

// The one OpenGL 1.1 call asked here, declared by hand: OpenGL's header
// would bring Windows' names in beside raylib's, which clash (Rectangle,
// CloseWindow). Every libGL and Windows' opengl32.dll export it.
extern "C" void glGetIntegerv(unsigned name, int* values);

namespace {
constexpr unsigned kGlSampleBuffers = 0x80A8;  // GL_SAMPLE_BUFFERS
constexpr unsigned kGlSamples = 0x80A9;        // GL_SAMPLES
constexpr int kMaxSampleCount = 64;
constexpr const char* kPlayerOff = "off, as the player chose";

// A whole number from 0 to kMaxSampleCount, or -1.
int ParseCount(const std::string& text) {
    // The length limit turns "100" away before any arithmetic; of the two-digit texts, "64" passes
    // and "65" gives -1.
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

// The samples of the window, whose OpenGL context is current.
int GrantedSamples() {
    int buffers = 0;
    int samples = 0;
    glGetIntegerv(kGlSampleBuffers, &buffers);
    glGetIntegerv(kGlSamples, &samples);
    // Without a sample buffer the window is not multisampled, whatever the other value says.
    return buffers > 0 ? samples : 0;
}
}  // namespace

MultisampleDecision Multisample_Decide(const std::string& choice, const MultisampleDriver& driver) {
    const bool made = driver.granted != kWindowNotMade;
    const int count = choice == "off" ? 0 : ParseCount(choice);
    // "off" and "0" both arrive as count 0, and a text that is no valid count as -1, which falls
    // through to the automatic rules.
    if (choice != kMultisampleAuto && count >= 0) {
        // The player's choice stands, on any renderer.
        if (count == 0) {
            return {true, 0, kPlayerOff};
        }
        std::string reason;
        if (count != kMultisampleSamples) {
            reason = "4: raylib asks for 4, not the " + std::to_string(count) + " the player chose";
        }
        // What the driver granted replaces the earlier reason instead of joining it: a choice of 8
        // with 2 samples granted logs only the driver's limit.
        if (made && driver.granted != kMultisampleSamples) {
            reason = std::to_string(driver.granted) + ": the driver gives no more";
        }
        return {true, kMultisampleSamples, reason};
    }
    const bool understood = choice == kMultisampleAuto;
    std::string reason = understood ? ""
                                    : "option " + std::string(kMultisampleOption) + choice +
                                          " not understood, auto used";
    const auto add = [&reason](const std::string& part) {
        reason += (reason.empty() ? "" : "; ") + part;
    };
    // This comes before the look at the granted samples, so a software renderer is never also
    // reported as giving too few.
    if (driver.software) {
        add("off: software renderer (" + driver.renderer + ")");
        return {understood, 0, reason};
    }
    if (made && driver.granted != kMultisampleSamples) {
        add(std::to_string(driver.granted) + ": the driver gives no more");
    }
    return {understood, kMultisampleSamples, reason};
}

void Multisample_InitWindow(int width, int height, const char* title, const std::string& choice) {
    MultisampleDriver driver = Multisample_ProbeDriver();
    // On this first call granted is still kWindowNotMade, so only the sample count is used. The
    // hint must be set before InitWindow, which reads it when creating the window.
    if (Multisample_Decide(choice, driver).samples > 0) {
        SetConfigFlags(FLAG_MSAA_4X_HINT);
    }
    InitWindow(width, height, title);
    // Released before the readiness check, so the probe's connection is also closed when the
    // window could not be made.
    Multisample_ProbeRelease();
    if (!IsWindowReady()) {
        return;  // no context to ask; the caller says why
    }
    driver.granted = GrantedSamples();
    const MultisampleDecision decision = Multisample_Decide(choice, driver);
    // Silent only when there are four samples and nothing to explain. A choice of 8 that got 4
    // still logs, because raylib could not ask for 8.
    if (driver.granted == kMultisampleSamples && decision.reason.empty()) {
        return;
    }
    std::string notice =
        driver.granted == kMultisampleSamples
            ? "Display created with samples 4"
            : "Display created without: samples 4 (got " + std::to_string(driver.granted) + ")";
    if (!decision.reason.empty()) {
        notice += "; multisampling " + decision.reason;
    }
    // Passed through "%s" because the notice may hold the player's option text or a renderer name,
    // where a percent sign would be read as a format.
    TraceLog(LOG_INFO, "%s", notice.c_str());
}
