#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include "platform/present.h"
#include "platform/window_mode.h"

// Alt+Enter switches full screen; the Alt is followed from the key events.
// After Alt+Tab the Alt's release goes to another window, so losing the
// keyboard must count as releasing it.

namespace {

constexpr int kPictureWidth = 1280;
constexpr int kPictureHeight = 720;

class WindowModeAltTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(al_init());
        al_set_new_display_flags(ALLEGRO_WINDOWED | ALLEGRO_OPENGL | ALLEGRO_PROGRAMMABLE_PIPELINE |
                                 windowModeDisplayFlags());
        display = al_create_display(kPictureWidth, kPictureHeight);
        ASSERT_NE(display, nullptr);
        windowModeStart(display, kPictureWidth, kPictureHeight, false);
    }
    void TearDown() override {
        presentRelease();
        if (display != nullptr) {
            al_destroy_display(display);
        }
    }

    // One event as the queue delivers it; true when the window took it.
    bool deliver(ALLEGRO_EVENT_TYPE type, int keycode = 0) {
        ALLEGRO_EVENT event{};
        event.type = type;
        if (type == ALLEGRO_EVENT_KEY_DOWN || type == ALLEGRO_EVENT_KEY_UP ||
            type == ALLEGRO_EVENT_KEY_CHAR) {
            event.keyboard.keycode = keycode;
            event.keyboard.display = display;
        } else {
            event.display.source = display;
        }
        return windowModeTakeEvent(display, event, kPictureWidth, kPictureHeight);
    }
    bool fullscreen() const {
        return (al_get_display_flags(display) & ALLEGRO_FULLSCREEN_WINDOW) != 0;
    }

    ALLEGRO_DISPLAY* display = nullptr;
};

TEST_F(WindowModeAltTest, AltHeldWhenTheWindowLosesTheKeyboardIsForgotten) {
    // Alt+Tab away and back: Enter alone is the game's.
    EXPECT_FALSE(deliver(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ALT));
    EXPECT_FALSE(deliver(ALLEGRO_EVENT_DISPLAY_SWITCH_OUT));
    EXPECT_FALSE(deliver(ALLEGRO_EVENT_DISPLAY_SWITCH_IN));
    EXPECT_FALSE(deliver(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ENTER));
    EXPECT_FALSE(fullscreen()) << "a plain Enter after Alt+Tab switched full screen";

    // The same keys without leaving the window: Alt+Enter is the window's.
    EXPECT_FALSE(deliver(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ENTER));
    EXPECT_FALSE(deliver(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ALTGR));
    EXPECT_TRUE(deliver(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_PAD_ENTER));
    EXPECT_TRUE(fullscreen());
    // The Alt still held: Alt+Enter again goes back to the window.
    EXPECT_TRUE(deliver(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_PAD_ENTER));
    EXPECT_TRUE(deliver(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ENTER));
    EXPECT_FALSE(fullscreen());
}

}  // namespace
