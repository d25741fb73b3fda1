// The page's wait for the next event. The library's timed wait blocks on a
// condition that no other thread can signal in a page: it returns at once,
// and the caller's loop would spin without ever giving the browser its turn
// (no frame shown, no key delivered). Here each look at the queue (which
// also lets the library check its timers and read the browser's input) is
// followed, while the queue stays empty, by a sleep that Asyncify turns into
// a return to the browser.
//
// After a frame is drawn the game waits for the browser's next animation
// frame before it goes on: the browser shows each frame the game draws and
// delivers the keys that came meanwhile. A loop that only slept on an empty
// queue would, once frames took longer than a tick, run frame after frame
// with ticks always queued and never let the browser show one.
#include <emscripten.h>

#include "platform/event_wait.h"
#include "platform/present.h"
#include "web/page_functions.h"

namespace {
// Short against a tick (about 17 ms), so a tick is taken up promptly.
constexpr unsigned kSleepMilliseconds = 1;

unsigned long framesHandedOver = 0;
}  // namespace

bool waitForEvent(ALLEGRO_EVENT_QUEUE* queue, ALLEGRO_EVENT* event, double seconds) {
    if (presentFramesShown() != framesHandedOver) {
        framesHandedOver = presentFramesShown();
        Web_AwaitAnimationFrame();
    }
    const double deadline = al_get_time() + seconds;
    while (!al_get_next_event(queue, event)) {
        if (al_get_time() >= deadline) {
            return false;
        }
        emscripten_sleep(kSleepMilliseconds);
    }
    return true;
}
