/*
 * Wraps Allegro's joystick calls so that a null or inactive pad gets a plain answer: not digital,
 * or the usual Start button. The driver must be installed before the pad questions mean anything.
 */
#include "platform/pad.h"

#include <cctype>
#include <string>

bool padInstall(ALLEGRO_EVENT_QUEUE* queue) {
    if (!al_install_joystick()) {
        return false;
    }
    al_register_event_source(queue, al_get_joystick_event_source());
    return true;
}

void padReconfigure() {
    if (al_is_joystick_installed()) {
        al_reconfigure_joysticks();
    }
}

bool padStickIsDigital(ALLEGRO_JOYSTICK* pad, int stick) {
    // The order matters: the pad is checked before its stick count is asked for.
    if (pad == nullptr || !al_get_joystick_active(pad) || stick < 0 ||
        stick >= al_get_joystick_num_sticks(pad)) {
        return false;
    }
    return (al_get_joystick_stick_flags(pad, stick) & ALLEGRO_JOYFLAG_DIGITAL) != 0;
}

int padStartButton(ALLEGRO_JOYSTICK* pad, int usual) {
    if (pad == nullptr || !al_get_joystick_active(pad)) {
        return usual;
    }
    const int buttons = al_get_joystick_num_buttons(pad);
    for (int button = 0; button < buttons; ++button) {
        const char* name = al_get_joystick_button_name(pad, button);
        // A button without a name counts as empty and never matches.
        std::string lower = name != nullptr ? name : "";
        for (char& c : lower) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // Matches anywhere in the name, so "START" and "Start button" both do; the first match
        // wins.
        if (lower.find("start") != std::string::npos) {
            return button;
        }
    }
    return usual;
}
