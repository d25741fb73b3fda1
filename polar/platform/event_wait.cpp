/*
 * Passes the wait to Allegro's timed wait, with seconds narrowed to float.
 */
#include "platform/event_wait.h"

bool waitForEvent(ALLEGRO_EVENT_QUEUE* queue, ALLEGRO_EVENT* event, double seconds) {
    return al_wait_for_event_timed(queue, event, static_cast<float>(seconds));
}
