// The game's 800 x 600 screen in a window of another size, and the keys that
// switch full screen.
#include "platform/screen.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {
// Columns: window width and height, then the picture's place in it.
struct FitCase {
    int windowWidth;
    int windowHeight;
    ScreenRect expected;
};

TEST(ScreenFit, KeepsTheAspectRatioAndCentres) {
    const FitCase cases[] = {
        {800, 600, {0, 0, 800, 600}},        // the game's own size
        {1920, 1080, {240, 0, 1440, 1080}},  // wider: bars left and right
        {1600, 1200, {0, 0, 1600, 1200}},    // same ratio: no bars
        {1280, 1024, {0, 32, 1280, 960}},    // taller: bars above and below
        {1025, 768, {0, 0, 1024, 768}},      // an odd pixel left over goes to the right
        {1, 1, {0, 0, 1, 1}},
    };
    for (const FitCase& fit : cases) {
        const ScreenRect rect = Screen_Fit(fit.windowWidth, fit.windowHeight, 800, 600);
        EXPECT_EQ(rect.x, fit.expected.x) << fit.windowWidth << "x" << fit.windowHeight;
        EXPECT_EQ(rect.y, fit.expected.y) << fit.windowWidth << "x" << fit.windowHeight;
        EXPECT_EQ(rect.width, fit.expected.width) << fit.windowWidth << "x" << fit.windowHeight;
        EXPECT_EQ(rect.height, fit.expected.height) << fit.windowWidth << "x" << fit.windowHeight;
    }
}

// Columns: SDL scancode, modifiers, whether it switches full screen.
struct KeyCase {
    int scancode;
    int modifiers;
    bool toggles;
};

TEST(ScreenToggleKey, F11AndAltEnterOnly) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_F11, KMOD_NONE, true},
        {SDL_SCANCODE_F11, KMOD_LSHIFT, true},
        {SDL_SCANCODE_RETURN, KMOD_LALT, true},
        {SDL_SCANCODE_RETURN, KMOD_RALT, true},
        {SDL_SCANCODE_KP_ENTER, KMOD_LALT, true},
        {SDL_SCANCODE_RETURN, KMOD_NONE, false},  // Enter alone leaves the menu
        {SDL_SCANCODE_RETURN, KMOD_LCTRL, false},
        {SDL_SCANCODE_A, KMOD_LALT, false},
        {SDL_SCANCODE_F10, KMOD_NONE, false},
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, false},
    };
    for (const KeyCase& key : cases) {
        EXPECT_EQ(Screen_IsToggleKey(key.scancode, key.modifiers), key.toggles)
            << "scancode " << key.scancode << " modifiers " << key.modifiers;
    }
}
}  // namespace
