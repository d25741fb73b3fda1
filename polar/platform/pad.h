#pragma once

#include <allegro5/allegro.h>

// Game pads through the library's joystick driver: the few questions the
// game asks of a pad. Every call takes a null pad (an event made by a test,
// a pad already gone) and answers as for a pad that says nothing.

// Installs the joystick driver and feeds its events (pads plugged in later
// included) into the queue. False, and nothing else, when it cannot.
bool padInstall(ALLEGRO_EVENT_QUEUE* queue);
// A pad was plugged in or out: the driver takes the new set of pads.
void padReconfigure();
// Whether the pad's stick is digital: a d-pad shows as one.
bool padStickIsDigital(ALLEGRO_JOYSTICK* pad, int stick);
// The pad's Start button: the button named so, else the usual one.
int padStartButton(ALLEGRO_JOYSTICK* pad, int usual);
