/*
 * Creates the game window and reports how it falls short of the option table. createGameDisplay
 * asks the multisampling policy for a sample count, tries the options as requirements unless the
 * renderer is software, then as suggestions. Once a window exists it runs the policy again with
 * the real sample count and logs any shortfall. displayMultisampleChoice is read on each call, so
 * it must be set beforehand.
 */
#include "platform/display_options.h"

#include "platform/game_log.h"
#include "platform/multisample.h"

std::string displayMultisampleChoice = kMultisampleAuto;

namespace {
// Indices into kDisplayOptions; reordering that table means changing these too.
constexpr int kSampleBuffersRow = 0;
constexpr int kSamplesRow = 1;

int grantedSamples(ALLEGRO_DISPLAY* display) {
    // Without a sample buffer the window has no multisampling, so the sample count is not
    // consulted.
    if (al_get_display_option(display, ALLEGRO_SAMPLE_BUFFERS) == 0) {
        return 0;
    }
    return al_get_display_option(display, ALLEGRO_SAMPLES);
}
}  // namespace

const DisplayOption kDisplayOptions[kDisplayOptionCount] = {
    {ALLEGRO_SAMPLE_BUFFERS, 1, "sample buffers"},
    {ALLEGRO_SAMPLES, 16, "samples"},
    {ALLEGRO_RENDER_METHOD, 1, "hardware render method"},
    {ALLEGRO_VSYNC, 1, "vsync"},
    {ALLEGRO_SUPPORT_NPOT_BITMAP, 1, "non-power-of-two bitmaps"},
};

void setDisplayOptions(int importance, int samples) {
    for (int i = 0; i < kDisplayOptionCount; ++i) {
        int value = kDisplayOptions[i].value;
        if (i == kSampleBuffersRow) {
            value = samples > 0 ? 1 : 0;
        } else if (i == kSamplesRow) {
            value = samples;
        }
        al_set_new_display_option(kDisplayOptions[i].option, value, importance);
    }
}

std::string missingDisplayOptionsText(const int (&granted)[kDisplayOptionCount]) {
    std::string missing;
    for (int i = 0; i < kDisplayOptionCount; ++i) {
        const DisplayOption& wanted = kDisplayOptions[i];
        // Compares with the table, not with what was asked for: with multisampling off, the text
        // still lists "samples 16 (got 0)".
        if (granted[i] == wanted.value) {
            continue;
        }
        missing += missing.empty() ? "" : ", ";
        missing += std::string(wanted.name) + " " + std::to_string(wanted.value) + " (got " +
                   std::to_string(granted[i]) + ")";
    }
    if (missing.empty()) {
        return "Display created with suggested options; all were granted";
    }
    return "Display created without: " + missing;
}

ALLEGRO_DISPLAY* createGameDisplay(int width, int height) {
    const std::string& choice = displayMultisampleChoice;
    const int wanted = kDisplayOptions[kSamplesRow].value;
    const RendererProbe probe;
    // No window exists yet, so kWindowNotMade fills the granted count until line-up with the real
    // display is possible.
    MultisampleDriver driver{probe.software, probe.renderer, kWindowNotMade};
    const int asked = decideMultisample(choice, wanted, driver).samples;
    // A software renderer offers neither vsync nor a hardware render
    // method, so the window with every option required is refused there;
    // asking for it would only cost about a tenth of a second at start-up.
    ALLEGRO_DISPLAY* display = nullptr;
    if (!driver.software) {
        setDisplayOptions(ALLEGRO_REQUIRE, asked);
        display = al_create_display(width, height);
    }
    const bool suggested = display == nullptr;
    if (suggested) {
        // New-display options persist between attempts, so this pass must overwrite each
        // requirement, or the second creation would fail like the first.
        setDisplayOptions(ALLEGRO_SUGGEST, asked);
        display = al_create_display(width, height);
    }
    if (display == nullptr) {
        return nullptr;
    }
    driver.granted = grantedSamples(display);
    const MultisampleDecision decision = decideMultisample(choice, wanted, driver);
    // Only a window made with the options required and no reason from the policy goes unlogged.
    if (!suggested && decision.reason.empty()) {
        return display;
    }
    int granted[kDisplayOptionCount];
    for (int i = 0; i < kDisplayOptionCount; ++i) {
        granted[i] = al_get_display_option(display, kDisplayOptions[i].option);
    }
    std::string notice = missingDisplayOptionsText(granted);
    if (!decision.reason.empty()) {
        notice += "; multisampling " + decision.reason;
    }
    writeLog(notice.c_str(), kStatusOk);
    return display;
}
