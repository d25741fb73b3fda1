/* Preloaded into polar by black-box tests that play along a planned route:
 * publishes the game's tick clock, so that the key player (key_player.c)
 * presses and releases keys at given ticks instead of at given seconds.
 *
 * Every tick event the game takes from its queue bumps a counter; beside it
 * goes the moment the library's timer emitted that tick, on CLOCK_MONOTONIC.
 * Both land in a small file named by TICK_CLOCK_FILE, mapped shared, behind a
 * sequence number that is odd while a write is under way. The game itself
 * is unchanged and reads nothing of this. */
#define _GNU_SOURCE
#include "tick_clock.h"

#include <allegro5/allegro.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

/* The game ticks about 59.64 times a second; the snowfall's clocks are
 * other timers and are never queued, but only ticks near that speed count
 * all the same. */
static const double kTickSecondsLow = 0.015;
static const double kTickSecondsHigh = 0.02;

static struct TickClock* shared;
static int tried;

static double monotonicNow(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static void openShared(void) {
    tried = 1;
    const char* path = getenv("TICK_CLOCK_FILE");
    if (path == NULL) {
        return;
    }
    const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return;
    }
    if (ftruncate(fd, sizeof(struct TickClock)) == 0) {
        void* map = mmap(NULL, sizeof(struct TickClock), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) {
            shared = map;
        }
    }
    close(fd);
}

static void publish(double emittedLibraryTime) {
    if (!tried) {
        openShared();
    }
    if (shared == NULL) {
        return;
    }
    /* The library's clock and CLOCK_MONOTONIC differ by a constant offset;
     * reading both now gives it. */
    const double offset = monotonicNow() - al_get_time();
    __atomic_add_fetch(&shared->sequence, 1, __ATOMIC_SEQ_CST);
    shared->ticks += 1;
    shared->emitted = emittedLibraryTime + offset;
    __atomic_add_fetch(&shared->sequence, 1, __ATOMIC_SEQ_CST);
}

bool al_wait_for_event_timed(ALLEGRO_EVENT_QUEUE* queue, ALLEGRO_EVENT* event, float secs) {
    static bool (*real)(ALLEGRO_EVENT_QUEUE*, ALLEGRO_EVENT*, float);
    if (real == NULL) {
        real = (bool (*)(ALLEGRO_EVENT_QUEUE*, ALLEGRO_EVENT*, float))dlsym(
            RTLD_NEXT, "al_wait_for_event_timed");
    }
    const bool got = real(queue, event, secs);
    if (got && event->type == ALLEGRO_EVENT_TIMER) {
        const double speed = al_get_timer_speed(event->timer.source);
        if (speed > kTickSecondsLow && speed < kTickSecondsHigh) {
            publish(event->timer.timestamp);
        }
    }
    return got;
}
