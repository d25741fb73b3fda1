/*
 * Turns each queue event into a change of the game, with gamePaused deciding how far it gets. Key
 * and pad events pass through gameControls, which keeps what is held, and come out as commands;
 * while paused the pause menu sees a command first, and otherwise it goes to Santa, the pause, the
 * exit or the sound. Santa's keys all pass through giveSantaKey, which also notes them for the
 * replay. The timer event advances the rules and asks for a frame.
 */
#include "shell/game_events.h"

#include "platform/pad.h"
#include "records/results_file.h"
#include "replay/replay_session.h"
#include "santa/santa.h"
#include "shell/game_rules.h"
#include "shell/game_run.h"
#include "shell/options_screen.h"
#include "shell/pause.h"
#include "shell/settings_store.h"
#include "shell/sound_control.h"
#include "shell/system.h"

Controls gameControls;

namespace {
// After a pause, or a pad gone: Santa is given the keys as they are held.
void giveHeldKeys() {
    // gameControls goes on following the keys during a pause, while Santa is told nothing. A
    // direction first pressed in the pause and still held at its end reaches him only from here.
    std::vector<ControlCommand> held;
    gameControls.heldNow(&held);
    for (const ControlCommand& command : held) {
        giveSantaKey(command);
    }
}

// leaveToStartScreen ends a running game as quit and remembers its state, which the next startPlay
// tidies up.
void leaveGame() {
    leavePauseForEscape();
    leaveToStartScreen();
}

void takePauseChoice(PauseChoice choice) {
    switch (choice) {
        case PauseChoice::kContinue:
            if (resumeGame()) {
                giveHeldKeys();
            }
            break;
        case PauseChoice::kOptions:
            runOptionsScreen();
            break;
        case PauseChoice::kLeave:
            leaveGame();
            break;
        // Reached from the mouse, whose result is passed on unchecked; applyCommand filters this
        // value out beforehand.
        case PauseChoice::kNone:
            break;
    }
}

void applyCommand(const ControlCommand& command) {
    if (gamePaused) {
        const PauseChoice choice = pauseMenuTakeCommand(command);
        if (choice != PauseChoice::kNone) {
            takePauseChoice(choice);
            // The menu has used this command up. Falling through would let one key act twice, as a
            // menu choice and again as pause or escape.
            return;
        }
    }
    switch (command.command) {
        case Command::kSantaKeyDown:
        case Command::kSantaKeyUp:
            // Nothing of Santa changes while paused, not even his pose;
            // the pause's end gives him the keys held then.
            if (!gamePaused) {
                giveSantaKey(command);
            }
            break;
        case Command::kPause:
            if (gamePaused) {
                if (resumeGame()) {
                    giveHeldKeys();
                }
            } else {
                pauseGame();
            }
            break;
        case Command::kEscape:
            leaveGame();
            break;
        default:
            // Also reached while paused when the menu makes no choice of the command, so the sound
            // keys work there too.
            soundControlTake(command.command);
            break;
    }
}
}  // namespace

std::vector<ControlCommand> controlCommandsOf(const ALLEGRO_EVENT& event) {
    std::vector<ControlCommand> commands;
    const bool pad = event.type == ALLEGRO_EVENT_JOYSTICK_AXIS ||
                     event.type == ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN ||
                     event.type == ALLEGRO_EVENT_JOYSTICK_BUTTON_UP;
    // The joystick fields share a union with the other event kinds, so they are read only once pad
    // is known to be true.
    const bool digital = pad && padStickIsDigital(event.joystick.id, event.joystick.stick);
    const int start =
        pad ? padStartButton(event.joystick.id, kPadStartButtonUsual) : kPadStartButtonUsual;
    gameControls.take(event, digital, start, &commands);
    return commands;
}

void gameControlsUse(const ControlSettings& settings) {
    std::vector<ControlCommand> released;
    gameControls.use(settings, &released);
    // While paused the releases stop here, as Santa's key commands do in applyCommand;
    // giveHeldKeys brings him up to date on resuming.
    if (!gamePaused) {
        for (const ControlCommand& command : released) {
            giveSantaKey(command);
        }
    }
}

void giveSantaKey(const ControlCommand& command) {
    // A run played back gives Santa its own keys.
    if (!replayTakesPlayersKeys()) {
        return;
    }
    replayNoteSantaKey(command.command == Command::kSantaKeyDown, command.key);
    ALLEGRO_EVENT event{};
    // Any command other than kSantaKeyDown becomes a key up, so pass only Santa's key commands.
    // Only the type and keycode are filled in; the rest of the event stays zero.
    event.type =
        command.command == Command::kSantaKeyDown ? ALLEGRO_EVENT_KEY_DOWN : ALLEGRO_EVENT_KEY_UP;
    event.keyboard.keycode = command.key;
    pSanta->handleKey(event);
}

void handleGameEvent(const ALLEGRO_EVENT& event) {
    switch (event.type) {
        case ALLEGRO_EVENT_KEY_DOWN:
        case ALLEGRO_EVENT_KEY_UP:
        case ALLEGRO_EVENT_JOYSTICK_AXIS:
        case ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN:
        case ALLEGRO_EVENT_JOYSTICK_BUTTON_UP:
            for (const ControlCommand& command : controlCommandsOf(event)) {
                // One event can give several commands. They apply in order, and an earlier one may
                // change gamePaused for those after it.
                applyCommand(command);
            }
            break;
        case ALLEGRO_EVENT_JOYSTICK_CONFIGURATION: {
            // A pad came or went: what the pads held is let go, and the
            // keyboard's keys stay held.
            padReconfigure();
            std::vector<ControlCommand> released;
            gameControls.forgetPads(&released);
            if (!gamePaused) {
                for (const ControlCommand& command : released) {
                    giveSantaKey(command);
                }
            }
            break;
        }
        case ALLEGRO_EVENT_TIMER:
            // Runs in a pause as well, unlike updateGame. The redraw below is also unconditional,
            // so the paused screen keeps being drawn.
            soundControlTick();
            if (!gamePaused) {
                updateGame();
            }
            pSystem->redraw = true;
            break;
        case ALLEGRO_EVENT_DISPLAY_CLOSE:
            // Ends a game still running as quit before the loop is told to stop; with no game
            // running it does nothing.
            gameRunEnd(kOutcomeQuit);
            pSystem->running = false;
            break;
        case ALLEGRO_EVENT_DISPLAY_SWITCH_OUT:
            if (playerSettings.window.pauseOnFocusLoss) {
                pauseGame();
            }
            pSystem->redraw = false;
            break;
        case ALLEGRO_EVENT_MOUSE_AXES:
        case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
            if (gamePaused) {
                // Redraws even when the pointer chose nothing, without waiting for the next tick.
                takePauseChoice(pauseMenuTakePointer(event));
                pSystem->redraw = true;
            } else {
                pSystem->redraw = false;
            }
            break;
        default:
            // Intended: an event the loop does not use (a key's character
            // event, say) drops the frame that was due until the next tick.
            pSystem->redraw = false;
            break;
    }
}
