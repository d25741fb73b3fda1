#pragma once

#include <allegro5/allegro.h>

#include <vector>

#include "shell/key_map.h"

// What a key or a pad means to the game, whatever sent it. The player's key
// map says which keys walk, hold out a fish, pause and mute (by default the
// arrows and W A S D, Space, P and Pause, M); the pad's fish button, its
// pause button and its stick's dead zone are the player's too, and the
// pad's first stick and its d-pad walk. Santa is given the design's own key
// events (an arrow or Space, down or up), so his rules stay as they are:
// a press from any source is a press, and a direction (or the fish) is let
// go only when the last source holding it lets go.

enum class Command {
    kSantaKeyDown,  // key: an arrow or Space
    kSantaKeyUp,
    kPause,  // P, Pause, the pad's Start
    kMute,
    kVolumeDown,
    kVolumeUp,
    kEscape,
    kSelect,  // Enter: chooses on a menu, nothing in play
};

struct ControlCommand {
    Command command;
    int key;  // the Allegro key code Santa is given (an arrow or Space); 0 for the others
    bool operator==(const ControlCommand& other) const {
        return command == other.command && key == other.key;
    }
};

// The pad's first button holds out a fish unless the player chose another;
// Start is found by its name, or is the eighth button, where the common pads
// put it.
constexpr int kPadFishButton = 0;
constexpr int kPadStartButtonUsual = 7;

class Controls {
public:
    // The player's keys and pad from now on; what is held is let go first
    // (Santa's key releases appended to out).
    void use(const ControlSettings& settings, std::vector<ControlCommand>* out);
    const ControlSettings& settings() const { return settings_; }
    // Appends to out what the event means. digitalStick says that the
    // event's stick is a d-pad (any stick but the first walks only then);
    // startButton is the pad's Start button.
    void take(const ALLEGRO_EVENT& event, bool digitalStick, int startButton,
              std::vector<ControlCommand>* out);
    // Santa's keys as they should be from what is held now, for after a
    // pause (during which he is given nothing): the fish let go first, then
    // every direction let go or pressed, then the fish pressed.
    void heldNow(std::vector<ControlCommand>* out) const;
    // Nothing is held any more (a fresh start).
    void forgetAll();
    // A pad came or went: what the pads held is let go (Santa's key releases
    // appended to out), what the keyboard holds stays held.
    void forgetPads(std::vector<ControlCommand>* out);

    // Sticks and pads followed at once; more are not heard until a pad goes.
    static constexpr int kMostSticks = 16;
    static constexpr int kMostPads = 8;

private:
    static constexpr int kDirections = 4;  // left, right, up, down
    static constexpr int kAxes = 2;        // x, y of a stick
    // Where one stick of one pad points on each axis: -1, 0 or 1. Each has
    // its own, so one at rest cannot let go of another's direction.
    struct StickWay {
        const ALLEGRO_JOYSTICK* pad = nullptr;
        int stick = 0;
        int way[kAxes] = {};
    };
    void press(int direction, unsigned source, std::vector<ControlCommand>* out);
    void release(int direction, unsigned source, std::vector<ControlCommand>* out);
    void pressFish(unsigned source, std::vector<ControlCommand>* out);
    void releaseFish(unsigned source, std::vector<ControlCommand>* out);
    void moveStick(const ALLEGRO_JOYSTICK* pad, int stick, int axis, float position,
                   std::vector<ControlCommand>* out);
    void takeKey(int key, bool down, std::vector<ControlCommand>* out);
    int wayOf(float position) const;
    // The pad's number, from 0; -1 when kMostPads are followed already.
    int padNumber(const ALLEGRO_JOYSTICK* pad);

    ControlSettings settings_;
    unsigned held_[kDirections] = {};  // a bit per source holding it
    unsigned fishHeld_ = 0;
    StickWay sticks_[kMostSticks];
    int stickCount_ = 0;
    const ALLEGRO_JOYSTICK* pads_[kMostPads] = {};
    int padCount_ = 0;
};
