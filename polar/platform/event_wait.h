// Waiting for the next event, where the game's loops wait.
#pragma once

#include <allegro5/allegro.h>

// The next event of queue into *event, waiting up to seconds for one; false
// when none came. On the desktop the library's own timed wait. A page has no
// threads to wake the library's wait, which would spin and never let the
// browser run: there the wait hands the browser its turn until an event
// comes (polar/web/event_wait_web.cpp).
bool waitForEvent(ALLEGRO_EVENT_QUEUE* queue, ALLEGRO_EVENT* event, double seconds);

// How long each of the game's loops (the play, the start screen, the level
// select, the options) waits for an event before it looks again whether to
// draw or to stop; any event, the timer's tick among them, ends the wait.
constexpr double kEventWaitSeconds = 0.02;
