/*
 * Creates the game's display in two attempts: first with every option in one table required, then,
 * if that fails, with the same options merely suggested. Only the second attempt can leave options
 * ungranted, so only it reads them back and logs the differences. The table's order ties each
 * granted value to its option.
 */
#include "display_options.h"

#include "game_log.h"

const DisplayOption kDisplayOptions[kDisplayOptionCount] = {
    {ALLEGRO_SAMPLE_BUFFERS, 1, "sample buffers"},
    {ALLEGRO_SAMPLES, 16, "samples"},
    {ALLEGRO_RENDER_METHOD, 1, "hardware render method"},
    {ALLEGRO_VSYNC, 1, "vsync"},
    {ALLEGRO_SUPPORT_NPOT_BITMAP, 1, "non-power-of-two bitmaps"},
};

void setDisplayOptions(int importance) {
    for (const DisplayOption& wanted : kDisplayOptions) {
        al_set_new_display_option(wanted.option, wanted.value, importance);
    }
}

std::string missingDisplayOptionsText(const int (&granted)[kDisplayOptionCount]) {
    std::string missing;
    for (int i = 0; i < kDisplayOptionCount; ++i) {
        const DisplayOption& wanted = kDisplayOptions[i];
        // Only an exact match counts as granted: 8 samples against 16 gives "samples 16 (got 8)",
        // and a larger value is listed too.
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
    setDisplayOptions(ALLEGRO_REQUIRE);
    ALLEGRO_DISPLAY* display = al_create_display(width, height);
    if (display != nullptr) {
        return display;
    }
    // The required settings stay in force for later displays until overwritten, so the retry must
    // set each option again.
    setDisplayOptions(ALLEGRO_SUGGEST);
    display = al_create_display(width, height);
    if (display == nullptr) {
        return nullptr;
    }
    int granted[kDisplayOptionCount];
    for (int i = 0; i < kDisplayOptionCount; ++i) {
        granted[i] = al_get_display_option(display, kDisplayOptions[i].option);
    }
    writeLog(missingDisplayOptionsText(granted).c_str(), kStatusOk);
    return display;
}
