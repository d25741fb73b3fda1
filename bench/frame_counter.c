/* Preloaded into polar by bench/polar_frame_rate.sh: counts the frames the
 * game presents (al_flip_display) and the tick events it takes from its queue,
 * and writes both once a second to the file named by FRAME_COUNTER_OUT. The
 * game itself is unchanged and reads nothing of this. */
#define _GNU_SOURCE
#include <allegro5/allegro.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long frames, ticks;
static double started, lastReport;
static FILE* out;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static void report(void) {
    const double t = now();
    if (out == NULL) {
        const char* path = getenv("FRAME_COUNTER_OUT");
        out = fopen(path != NULL ? path : "/dev/stderr", "w");
        started = lastReport = t;
        if (out == NULL) {
            return;
        }
    }
    if (t - lastReport >= 1.0) {
        fprintf(out, "%.2f %ld %ld\n", t - started, frames, ticks);
        fflush(out);
        lastReport = t;
    }
}

void al_flip_display(void) {
    static void (*real)(void);
    if (real == NULL) {
        real = (void (*)(void))dlsym(RTLD_NEXT, "al_flip_display");
    }
    real();
    ++frames;
    report();
}

bool al_wait_for_event_timed(ALLEGRO_EVENT_QUEUE* queue, ALLEGRO_EVENT* event, float secs) {
    static bool (*real)(ALLEGRO_EVENT_QUEUE*, ALLEGRO_EVENT*, float);
    if (real == NULL) {
        real = (bool (*)(ALLEGRO_EVENT_QUEUE*, ALLEGRO_EVENT*, float))dlsym(
            RTLD_NEXT, "al_wait_for_event_timed");
    }
    const bool got = real(queue, event, secs);
    if (got && event->type == ALLEGRO_EVENT_TIMER) {
        ++ticks;
    }
    report();
    return got;
}
