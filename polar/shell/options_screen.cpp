/*
 * Runs the options screen as an event loop of its own: an event goes to optionsMenuTake as an
 * OptionsInput, either directly or through the control map, and apply then carries what changed in
 * the menu's copy of the settings over to playerSettings, the sound, the controls and the window.
 * The menu's copy and playerSettings have to agree between events, because apply takes a
 * difference for the player's choice. The volume keys and the window events change playerSettings
 * by another way, so their new values are written into the menu's copy too.
 */
#include "shell/options_screen.h"

#include <allegro5/allegro_font.h>

#include <string>

#include "effects/snowflake_system.h"
#include "lang/translate.h"
#include "map/map.h"
#include "platform/event_wait.h"
#include "platform/pad.h"
#include "platform/window_mode.h"
#include "shell/game_events.h"
#include "shell/menu_pointer.h"
#include "shell/options_menu.h"
#include "shell/pause.h"
#include "shell/player_language.h"
#include "shell/settings_store.h"
#include "shell/sound_control.h"
#include "shell/start_screen.h"
#include "shell/system.h"

namespace {
constexpr float kCentreX = 640.0f;
constexpr float kTitleY = 24.0f;
// takePointer measures with this and kRowHeight as well, so a change moves the drawing and the
// pointing together. The last row, 16, has its y at 84 + 16 * 29 = 548, above the note at 612.
constexpr float kFirstRowY = 84.0f;
constexpr float kRowHeight = 29.0f;
// The 24-pixel font's middle below its y.
constexpr float kRowMiddle = 12.0f;
constexpr float kNoteY = 612.0f;
constexpr float kHintY = 648.0f;
constexpr float kPageHintY = 684.0f;
// The screen's own texts, together for the translators.
constexpr const char* kTitle = TR_NOOP("Options");
constexpr const char* kHint =
    TR_NOOP("Up, Down: choose    Left, Right: change    Space: select    Escape: back");
constexpr const char* kPageHint =
    TR_NOOP("The browser keeps F5, F11 and Ctrl+W: they cannot be chosen");
// Each line's room: the window's width but a margin, one row's height.
constexpr float kLineWidth = 1240.0f;
constexpr float kTitleHeight = 50.0f;
constexpr float kHintHeight = 34.0f;
// A row's letters and their shadow: the shadow of a row's lowest letters
// lies over the next row's top, where its letters leave room.
constexpr float kRowPlaceHeight = kRowHeight + kTextShadowOffset;

#ifdef __EMSCRIPTEN__
constexpr bool kOnPage = true;
#else
constexpr bool kOnPage = false;
#endif

// "Left: J, A" with the key that Left and Right choose between in
// brackets: "Left: [J], A".
std::string markedPlace(const OptionsMenu& menu, const std::string& text) {
    // In "Left: J, A" keys is 4 and comma is 7: the first key is the 7 - 4 - 2 = 1 letter from 6
    // on, the second is all from 9 on. A text that lacks either separator comes back unmarked.
    const size_t keys = text.find(": ");
    if (keys == std::string::npos) {
        return text;
    }
    const size_t comma = text.find(", ", keys);
    if (comma == std::string::npos) {
        return text;
    }
    if (menu.place == 0) {
        return text.substr(0, keys + 2) + "[" + text.substr(keys + 2, comma - keys - 2) + "]" +
               text.substr(comma);
    }
    return text.substr(0, comma + 2) + "[" + text.substr(comma + 2) + "]";
}

bool fullScreenNow() {
    return (al_get_display_flags(pSystem->display) & ALLEGRO_FULLSCREEN_WINDOW) != 0;
}

// The menu's settings become the run's at once: the sound is heard, the
// window changes, the new keys work on this very screen.
void apply(const OptionsMenu& menu) {
    const PlayerSettings& chosen = menu.options;
    // Called after each event of the loop's default case, also when that event changed nothing.
    if (chosen == playerSettings) {
        return;
    }
    // A copy, since the next line overwrites playerSettings and the comparisons below need the old
    // values. The new ones go in first because soundControlApply reads its volumes from
    // playerSettings.
    const PlayerSettings was = playerSettings;
    playerSettings = chosen;
    if (!(chosen.volumes == was.volumes)) {
        soundControlApply();
    }
    if (!(chosen.controls.keys == was.controls.keys) ||
        !(chosen.controls.pad == was.controls.pad)) {
        gameControlsUse(chosen.controls);
    }
    if (chosen.language != was.language) {
        // The screen itself speaks the new language from its next frame.
        playerLanguageUse(chosen.language);
    }
    // The call flips the mode rather than setting it, so it is made only when the choice changed
    // and the display is not in the chosen mode already; otherwise it would turn the window the
    // wrong way.
    if (chosen.window.fullScreen != was.window.fullScreen &&
        chosen.window.fullScreen != fullScreenNow()) {
        windowModeToggle(pSystem->display, kWindowWidth, kWindowHeight);
    }
}

// What a key or pad command means on the rows; false for nothing.
bool inputOf(const ControlCommand& command, OptionsInput* input) {
    using Kind = OptionsInput::Kind;
    // kSantaKeyDown says which key in command.key, so the second switch sorts it out. A false here
    // lets takeEvent offer the command to the sound keys instead.
    switch (command.command) {
        case Command::kSelect:
            input->kind = Kind::kEnter;
            return true;
        case Command::kEscape:
            input->kind = Kind::kEscape;
            return true;
        case Command::kSantaKeyDown:
            break;
        default:
            return false;
    }
    switch (command.key) {
        case ALLEGRO_KEY_UP:
            input->kind = Kind::kUp;
            return true;
        case ALLEGRO_KEY_DOWN:
            input->kind = Kind::kDown;
            return true;
        case ALLEGRO_KEY_LEFT:
            input->kind = Kind::kLeft;
            return true;
        case ALLEGRO_KEY_RIGHT:
            input->kind = Kind::kRight;
            return true;
        case ALLEGRO_KEY_SPACE:
            input->kind = Kind::kEnter;
            return true;
        default:
            return false;
    }
}

OptionsMenuStep takePointer(OptionsMenu* menu, const PointerInput& pointer) {
    using Kind = OptionsInput::Kind;
    // Rows are found by their middles: the first at 84 + 12 = 96, the next at 125. A negative row
    // means the pointer is on none of them.
    const int row = menuRowAt(pointer.y, kFirstRowY + kRowMiddle, kRowHeight, kOptionRowCount);
    if (menu->waiting != OptionsWait::kNothing) {
        return OptionsMenuStep::kStay;  // a key or button is awaited
    }
    // The row under the pointer is reported before the click or the wheel step itself, so the menu
    // knows the row by the time it acts. A wheel step is passed on even when the pointer is off
    // the rows.
    if (row >= 0) {
        optionsMenuTake(menu, {Kind::kPoint, row}, kOnPage);
    }
    switch (pointer.kind) {
        case PointerInput::Kind::kClick:
            return row >= 0 ? optionsMenuTake(menu, {Kind::kClick, row}, kOnPage)
                            : OptionsMenuStep::kStay;
        case PointerInput::Kind::kWheel:
            return optionsMenuTake(menu, {Kind::kWheel, pointer.wheel}, kOnPage);
        default:
            return OptionsMenuStep::kStay;
    }
}

// One event; kLeave when the screen closes.
OptionsMenuStep takeEvent(OptionsMenu* menu, const ALLEGRO_EVENT& event) {
    using Kind = OptionsInput::Kind;
    const PointerInput pointer = pointerInputOf(event);
    if (pointer.kind != PointerInput::Kind::kNone) {
        return takePointer(menu, pointer);
    }
    // A key or pad button awaited is taken as it is, before any map.
    if (menu->waiting == OptionsWait::kKey && event.type == ALLEGRO_EVENT_KEY_DOWN) {
        // Escape comes this way too, as a plain kKey: with a key awaited, cancelling is left to
        // optionsMenuTake.
        return optionsMenuTake(menu, {Kind::kKey, event.keyboard.keycode}, kOnPage);
    }
    if (menu->waiting == OptionsWait::kPadButton &&
        event.type == ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN) {
        return optionsMenuTake(menu, {Kind::kPadButton, event.joystick.button}, kOnPage);
    }
    // With a pad button awaited, Escape is the one key handed to the menu. It is compared by its
    // key code, so the control map has no say in it.
    if (menu->waiting == OptionsWait::kPadButton && event.type == ALLEGRO_EVENT_KEY_DOWN &&
        event.keyboard.keycode == ALLEGRO_KEY_ESCAPE) {
        return optionsMenuTake(menu, {Kind::kEscape, 0}, kOnPage);
    }
    OptionsMenuStep step = OptionsMenuStep::kStay;
    for (const ControlCommand& command : controlCommandsOf(event)) {
        OptionsInput input{Kind::kEnter, 0};
        // The rows get no commands while a key or button is awaited, but the sound keys still work
        // then. soundControlTake changes playerSettings directly; without the copy back into the
        // menu, apply would find the old volumes there and restore them.
        if (menu->waiting == OptionsWait::kNothing && inputOf(command, &input)) {
            step = optionsMenuTake(menu, input, kOnPage);
        } else if (soundControlTake(command.command)) {
            // - + and M move both volumes here too; the rows show it.
            menu->options.volumes = playerSettings.volumes;
        }
        // One event can give several commands; those after the one that closes the screen are
        // dropped, and the kLeave is not overwritten by a later step.
        if (step == OptionsMenuStep::kLeave) {
            break;
        }
    }
    return step;
}
}  // namespace

void drawOptionsScreen(const OptionsMenu& menu) {
    drawSnowFrame([&menu] {
        const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
        const ALLEGRO_COLOR highlight = al_map_rgb(255, 250, 100);
        const ALLEGRO_COLOR hint = al_map_rgb(200, 220, 255);
        pSystem->drawTextIn(pSystem->font, white,
                            textPlaceCentred(kCentreX, kTitleY, kLineWidth, kTitleHeight),
                            Tr(kTitle));
        for (int row = 0; row < kOptionRowCount; ++row) {
            const bool chosen = row == menu.focus;
            std::string text = optionsMenuRowText(menu, row);
            const bool keyRow = row >= static_cast<int>(OptionRow::kKeyUp) &&
                                row <= static_cast<int>(OptionRow::kKeyMute);
            // The brackets go in before the arrows: markedPlace takes the second key as everything
            // up to the text's end, so a "<" already added would land inside them. The finished
            // row reads ">Left: [J], A<".
            if (chosen && keyRow) {
                text = markedPlace(menu, text);
            }
            if (chosen) {
                text.insert(0, ">");
                text += "<";
            }
            pSystem->drawTextIn(
                pSystem->fontSmall, chosen ? highlight : white,
                textPlaceCentred(kCentreX, kFirstRowY + kRowHeight * static_cast<float>(row),
                                 kLineWidth, kRowPlaceHeight),
                text.c_str());
        }
        if (!menu.note.empty()) {
            pSystem->drawTextIn(pSystem->fontSmall, highlight,
                                textPlaceCentred(kCentreX, kNoteY, kLineWidth, kHintHeight),
                                menu.note.c_str());
        }
        pSystem->drawTextIn(pSystem->fontSmall, hint,
                            textPlaceCentred(kCentreX, kHintY, kLineWidth, kHintHeight), Tr(kHint));
        if (kOnPage) {
            pSystem->drawTextIn(pSystem->fontSmall, hint,
                                textPlaceCentred(kCentreX, kPageHintY, kLineWidth, kHintHeight),
                                Tr(kPageHint));
        }
    });
}

OptionsExit runOptionsScreen() {
    // The settings on entry, kept for the save after the loop, which writes the change from these
    // to the final ones.
    const PlayerSettings before = playerSettings;
    OptionsMenu menu;
    menu.options = playerSettings;
    // Over a paused game the world, its snow included, stands still.
    const bool overGame = gamePaused;
    pSystem->redraw = true;
    // Only Back or Escape changes this; a loop that ends because running was cleared returns
    // kClosed.
    OptionsExit exit = OptionsExit::kClosed;
    while (pSystem->running) {
        ALLEGRO_EVENT event;
        if (waitForEvent(pSystem->eventQueue, &event, kEventWaitSeconds)) {
            // The window has changed by itself, not by a row. Its real mode goes into both copies,
            // so that apply sees no difference and does not toggle it back.
            if (windowModeTakeEvent(pSystem->display, event, kWindowWidth, kWindowHeight)) {
                menu.options.window.fullScreen = fullScreenNow();
                playerSettings.window.fullScreen = menu.options.window.fullScreen;
                pSystem->redraw = true;
                continue;
            }
            bool leave = false;
            switch (event.type) {
                case ALLEGRO_EVENT_TIMER:
                    // The volume note's countdown is kept going here, as this loop takes the timer
                    // events while the screen is open.
                    soundControlTick();
                    if (!overGame) {
                        pSnowflakeSystem->update(pMap);
                    }
                    pSystem->redraw = true;
                    break;
                case ALLEGRO_EVENT_DISPLAY_CLOSE:
                    pSystem->running = false;
                    break;
                case ALLEGRO_EVENT_JOYSTICK_CONFIGURATION:
                    padReconfigure();
                    gameControls.forgetAll();
                    break;
                default:
                    // apply follows even when the screen is about to close, so a change made by
                    // the closing event is not lost.
                    leave = takeEvent(&menu, event) == OptionsMenuStep::kLeave;
                    apply(menu);
                    pSystem->redraw = true;
                    break;
            }
            // A break inside the switch leaves only the switch, hence the flag.
            if (leave) {
                exit = OptionsExit::kBack;
                break;
            }
        }
        // Drawn only once the queue is empty, so a burst of events costs one frame and not one
        // each.
        if (pSystem->redraw && al_is_event_queue_empty(pSystem->eventQueue)) {
            drawOptionsScreen(menu);
        }
    }
    // Reached by both ways out, so closing the window keeps the choices as well. Nothing is
    // written when the settings equal those on entry.
    settingsStoreSave(before);
    pSystem->redraw = true;
    return exit;
}
