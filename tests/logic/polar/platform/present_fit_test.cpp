// Where the game's picture goes in a window of another size: kept aspect
// ratio, centred, black bars on the two sides that are left over.
#include <gtest/gtest.h>

#include "platform/present.h"
#include "platform/window_mode.h"

namespace {
// Columns: window width and height, then the picture's place in it.
struct FitCase {
    int windowWidth;
    int windowHeight;
    PictureRect expected;
};

TEST(PresentFit, KeepsTheAspectRatioAndCentres) {
    const FitCase cases[] = {
        {1280, 720, {0, 0, 1280, 720}},     // the game's own size
        {1920, 1080, {0, 0, 1920, 1080}},   // same ratio: no bars
        {1920, 1200, {0, 60, 1920, 1080}},  // taller: bars above and below
        {1280, 1024, {0, 152, 1280, 720}},
        {2560, 1080, {320, 0, 1920, 1080}},  // wider: bars left and right
        {800, 600, {0, 75, 800, 450}},
        {641, 360, {0, 0, 640, 360}},  // an odd pixel left over goes to the right
        {1, 1, {0, 0, 1, 1}},          // never smaller than a pixel
    };
    for (const FitCase& fit : cases) {
        const PictureRect rect = presentFit(fit.windowWidth, fit.windowHeight, 1280, 720);
        EXPECT_EQ(rect.x, fit.expected.x) << fit.windowWidth << "x" << fit.windowHeight;
        EXPECT_EQ(rect.y, fit.expected.y) << fit.windowWidth << "x" << fit.windowHeight;
        EXPECT_EQ(rect.width, fit.expected.width) << fit.windowWidth << "x" << fit.windowHeight;
        EXPECT_EQ(rect.height, fit.expected.height) << fit.windowWidth << "x" << fit.windowHeight;
    }
}

TEST(PresentFit, AnEmptyWindowGetsNothing) {
    const PictureRect rect = presentFit(0, 720, 1280, 720);
    EXPECT_EQ(rect.width, 0);
    EXPECT_EQ(rect.height, 0);
}

// Columns: event type, key, Alt held, what the window makes of it.
struct KeyCase {
    int eventType;
    int keycode;
    bool alt;
    WindowKey expected;
};

TEST(WindowModeKey, F11AndAltEnterAreTheWindowsAndNothingElse) {
    const KeyCase cases[] = {
        {ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_F11, false, WindowKey::kToggle},
        {ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_F11, true, WindowKey::kToggle},
        {ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_F11, false, WindowKey::kSwallow},
        {ALLEGRO_EVENT_KEY_CHAR, ALLEGRO_KEY_F11, false, WindowKey::kSwallow},
        {ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ENTER, true, WindowKey::kToggle},
        {ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_PAD_ENTER, true, WindowKey::kToggle},
        {ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ENTER, false, WindowKey::kNone},
        {ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_SPACE, true, WindowKey::kNone},
        {ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ESCAPE, false, WindowKey::kNone},
        {ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_F10, false, WindowKey::kNone},
        {ALLEGRO_EVENT_TIMER, ALLEGRO_KEY_F11, false, WindowKey::kNone},
    };
    for (const KeyCase& key : cases) {
        EXPECT_EQ(windowModeKey(key.eventType, key.keycode, key.alt), key.expected)
            << "event " << key.eventType << " key " << key.keycode << " alt " << key.alt;
    }
}
}  // namespace
