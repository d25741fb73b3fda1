/*
 * Turns Allegro's key and joystick events into commands, appended in order to the caller's list.
 * Each direction and the fish has a mask with a bit for each source holding it; setting a bit
 * sends a key down, and clearing the last one sends a key up. take sorts the events: keys go
 * through the player's key map and then the fixed keys, stick axes become directions, and pad
 * buttons the fish or a pause. The masks outlast single events, so whatever resets them must first
 * send the releases Santa still needs.
 */
#include "shell/controls.h"

#include <algorithm>
#include <iterator>

namespace {
// Who holds a direction or the fish: one bit each. A direction's and the
// fish's first sources are the two places of the action's keys, then one
// bit per followed stick (a direction) or per followed pad (the fish).
constexpr int kKeyPlaces = kKeysPerAction;
// With two key places this is binary 11, and its complement covers the stick and pad bits.
constexpr unsigned kKeySources = (1u << kKeyPlaces) - 1;
// Sticks and pads may start at the same bit because they do not meet in one mask: sticks go into
// held_, pads into fishHeld_.
constexpr int kFirstStickBit = kKeyPlaces;
constexpr int kFirstPadBit = kKeyPlaces;
// A shift past the width of the mask would be undefined. With two key places the sticks need 2 +
// 16 = 18 bits and the pads 2 + 8 = 10.
static_assert(kFirstStickBit + Controls::kMostSticks <= 32, "a bit per stick");
static_assert(kFirstPadBit + Controls::kMostPads <= 32, "a bit per pad");

// These numbers index held_ and kArrowOf. moveStick also counts on each axis having its negative
// direction first and its positive one right after it.
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kUp = 2;
constexpr int kDown = 3;
// The key Santa is given for each direction, in direction order.
constexpr int kArrowOf[] = {ALLEGRO_KEY_LEFT, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_UP, ALLEGRO_KEY_DOWN};

// Keys whose roles no key map changes. Columns: key, command.
struct FixedKey {
    int key;
    Command command;
};
// takeKey searches this table only when the player's key map has no place for the key, so a mapped
// key does its mapped work instead.
constexpr FixedKey kFixedKeys[] = {
    {ALLEGRO_KEY_MINUS, Command::kVolumeDown},
    {ALLEGRO_KEY_PAD_MINUS, Command::kVolumeDown},
    // "+" is Shift and "=" on most layouts: the key is the same.
    {ALLEGRO_KEY_EQUALS, Command::kVolumeUp},
    {ALLEGRO_KEY_PAD_PLUS, Command::kVolumeUp},
    {ALLEGRO_KEY_ESCAPE, Command::kEscape},
    {ALLEGRO_KEY_ENTER, Command::kSelect},
    {ALLEGRO_KEY_PAD_ENTER, Command::kSelect},
};

// The direction an action walks, or -1.
int directionOf(Action action) {
    switch (action) {
        case Action::kLeft:
            return kLeft;
        case Action::kRight:
            return kRight;
        case Action::kUp:
            return kUp;
        case Action::kDown:
            return kDown;
        default:
            return -1;
    }
}
}  // namespace

int Controls::wayOf(float position) const {
    const float deadZone = deadZoneFraction(settings_.pad);
    if (position < -deadZone) {
        return -1;
    }
    if (position > deadZone) {
        return 1;
    }
    return 0;
}

// The releases must come before forgetAll, which empties the masks without telling Santa; the
// other way round he would walk on. A key still down during the change does no harm later: its key
// up finds its bit clear and sends nothing.
void Controls::use(const ControlSettings& settings, std::vector<ControlCommand>* out) {
    for (int direction = 0; direction < kDirections; ++direction) {
        release(direction, ~0u, out);
    }
    releaseFish(~0u, out);
    forgetAll();
    settings_ = settings;
}

void Controls::takeKey(int key, bool down, std::vector<ControlCommand>* out) {
    Action action;
    int place = 0;
    if (keyMapPlaceOf(settings_.keys, key, &action, &place)) {
        // The two keys of an action get the bits 1 and 2, so letting go of one while the other is
        // down leaves the mask nonzero and Santa walking.
        const unsigned source = 1u << place;
        const int direction = directionOf(action);
        if (direction >= 0) {
            down ? press(direction, source, out) : release(direction, source, out);
        } else if (action == Action::kFish) {
            down ? pressFish(source, out) : releaseFish(source, out);
        } else if (down) {
            // What is neither a direction nor the fish is taken as pause or else as mute, so a new
            // action needs its own branch here.
            out->push_back({action == Action::kPause ? Command::kPause : Command::kMute, 0});
        }
        return;
    }
    for (const FixedKey& fixed : kFixedKeys) {
        if (fixed.key == key && down) {
            out->push_back({fixed.command, 0});
        }
    }
}

void Controls::press(int direction, unsigned source, std::vector<ControlCommand>* out) {
    held_[direction] |= source;
    // Every press is a press: a second source pressing a held direction acts
    // as the design's fresh press of the arrow would.
    out->push_back({Command::kSantaKeyDown, kArrowOf[direction]});
}

// The source may be several bits at once, and still at most one key up is sent. From mask 101,
// releasing 001 leaves 100 and sends nothing; releasing 100 then empties it and sends the key up.
// A source that holds nothing is ignored.
void Controls::release(int direction, unsigned source, std::vector<ControlCommand>* out) {
    if ((held_[direction] & source) == 0) {
        return;
    }
    held_[direction] &= ~source;
    if (held_[direction] == 0) {
        out->push_back({Command::kSantaKeyUp, kArrowOf[direction]});
    }
}

void Controls::pressFish(unsigned source, std::vector<ControlCommand>* out) {
    fishHeld_ |= source;
    out->push_back({Command::kSantaKeyDown, ALLEGRO_KEY_SPACE});
}

void Controls::releaseFish(unsigned source, std::vector<ControlCommand>* out) {
    if ((fishHeld_ & source) == 0) {
        return;
    }
    fishHeld_ &= ~source;
    if (fishHeld_ == 0) {
        out->push_back({Command::kSantaKeyUp, ALLEGRO_KEY_SPACE});
    }
}

// Pads are numbered in the order their fish button is first heard, and keep the number until the
// pads are forgotten.
int Controls::padNumber(const ALLEGRO_JOYSTICK* pad) {
    for (int number = 0; number < padCount_; ++number) {
        if (pads_[number] == pad) {
            return number;
        }
    }
    if (padCount_ == kMostPads) {
        return -1;
    }
    pads_[padCount_] = pad;
    return padCount_++;
}

void Controls::moveStick(const ALLEGRO_JOYSTICK* pad, int stick, int axis, float position,
                         std::vector<ControlCommand>* out) {
    // A stick may have more axes than the two kept in way; a further one would index past its end.
    if (axis < 0 || axis >= kAxes) {
        return;
    }
    int slot = 0;
    while (slot < stickCount_ && (sticks_[slot].pad != pad || sticks_[slot].stick != stick)) {
        ++slot;
    }
    if (slot == stickCount_) {
        if (stickCount_ == kMostSticks) {
            return;
        }
        // A new stick starts at rest on both axes, so its first push past the dead zone counts as
        // a press.
        sticks_[slot] = StickWay{pad, stick, {}};
        ++stickCount_;
    }
    int& way = sticks_[slot].way[axis];
    const unsigned source = 1u << (kFirstStickBit + slot);
    const int now = wayOf(position);
    // An axis sends many events while it moves. Only a change of way goes on, or each small
    // movement would be a fresh press.
    if (now == way) {
        return;
    }
    // Directions in order: left and right on x, up and down on y.
    const int first = axis == 0 ? kLeft : kUp;
    // The old direction is let go before the new one is pressed. A stick thrown from left to
    // right, way -1 to 1 on axis 0, sends left up and then right down.
    if (way != 0) {
        release(way < 0 ? first : first + 1, source, out);
    }
    way = now;
    if (now != 0) {
        press(now < 0 ? first : first + 1, source, out);
    }
}

void Controls::take(const ALLEGRO_EVENT& event, bool digitalStick, int startButton,
                    std::vector<ControlCommand>* out) {
    switch (event.type) {
        case ALLEGRO_EVENT_KEY_DOWN:
        case ALLEGRO_EVENT_KEY_UP:
            takeKey(event.keyboard.keycode, event.type == ALLEGRO_EVENT_KEY_DOWN, out);
            return;
        case ALLEGRO_EVENT_JOYSTICK_AXIS:
            // The first stick walks; another walks when it is a d-pad (a
            // pad's hat shows as a digital stick of its own).
            if (event.joystick.stick == 0 || digitalStick) {
                moveStick(event.joystick.id, event.joystick.stick, event.joystick.axis,
                          event.joystick.pos, out);
            }
            return;
        case ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN: {
            const int pauseButton = settings_.pad.pauseButton == kPadPauseOnStart
                                        ? startButton
                                        : settings_.pad.pauseButton;
            // The fish is tested first, so a button set for both holds out the fish and does not
            // pause.
            if (event.joystick.button == settings_.pad.fishButton) {
                const int number = padNumber(event.joystick.id);
                // A pad beyond the limit has the number -1, which must not reach the shift: with
                // two key places, 2 - 1 would give the bit of the fish's second key.
                if (number >= 0) {
                    pressFish(1u << (kFirstPadBit + number), out);
                }
            } else if (event.joystick.button == pauseButton) {
                out->push_back({Command::kPause, 0});
            }
            return;
        }
        case ALLEGRO_EVENT_JOYSTICK_BUTTON_UP:
            if (event.joystick.button == settings_.pad.fishButton) {
                const int number = padNumber(event.joystick.id);
                if (number >= 0) {
                    releaseFish(1u << (kFirstPadBit + number), out);
                }
            }
            return;
        default:
            return;
    }
}

// Sends five commands, one for the fish and one for each direction, whatever Santa was last told.
// With only left held, these are Space, right, up and down let go, then left pressed.
void Controls::heldNow(std::vector<ControlCommand>* out) const {
    if (fishHeld_ == 0) {
        out->push_back({Command::kSantaKeyUp, ALLEGRO_KEY_SPACE});
    }
    for (int direction = 0; direction < kDirections; ++direction) {
        if (held_[direction] == 0) {
            out->push_back({Command::kSantaKeyUp, kArrowOf[direction]});
        }
    }
    for (int direction = 0; direction < kDirections; ++direction) {
        if (held_[direction] != 0) {
            out->push_back({Command::kSantaKeyDown, kArrowOf[direction]});
        }
    }
    if (fishHeld_ != 0) {
        out->push_back({Command::kSantaKeyDown, ALLEGRO_KEY_SPACE});
    }
}

// Sends no key up, so a caller whose Santa may still be walking has to release first, as use does.
// Old stick and pad entries stay in the arrays but lie beyond the counts and are overwritten when
// the slots are filled again.
void Controls::forgetAll() {
    std::fill(std::begin(held_), std::end(held_), 0u);
    fishHeld_ = 0;
    stickCount_ = 0;
    padCount_ = 0;
}

void Controls::forgetPads(std::vector<ControlCommand>* out) {
    for (int direction = 0; direction < kDirections; ++direction) {
        // From mask 101, a key and the first stick, this leaves 001 and sends no key up. The bits
        // must go along with the counts: a slot's next stick gets the same bit and would inherit
        // the hold.
        release(direction, ~kKeySources, out);
    }
    releaseFish(~kKeySources, out);
    // The pads are numbered afresh: a pad gone may come back as another.
    stickCount_ = 0;
    padCount_ = 0;
}
