/* Preloaded into polar or typist by the frame-rate benchmarks: counts the
 * frames the game presents (polar's al_flip_display, typist's
 * SDL_GL_SwapWindow) and the tick events polar takes from its queue, and
 * writes them once a second to the file named by FRAME_COUNTER_OUT, with the
 * CPU seconds the whole process has used so far (every thread, the software
 * renderer's included). The game itself is unchanged and reads nothing of
 * this. The first line, "# first frame at S", gives the wall-clock time
 * (seconds since 1970) the first frame was presented, for start-up times;
 * then one line a second: elapsed_s frames ticks cpu_s */
#define _GNU_SOURCE
#include <allegro5/allegro.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long frames, ticks;
static void report(void);
static double started, lastReport;
static FILE* out;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static double processCpuSeconds(void) {
    struct timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static void countFrame(void) {
    static double firstFrameAt;
    if (++frames == 1) {
        struct timespec wall;
        clock_gettime(CLOCK_REALTIME, &wall);
        firstFrameAt = wall.tv_sec + wall.tv_nsec / 1e9;
    }
    report();
    if (firstFrameAt > 0 && out != NULL) {
        fprintf(out, "# first frame at %.3f\n", firstFrameAt);
        fflush(out);
        firstFrameAt = 0;
    }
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
        fprintf(out, "%.2f %ld %ld %.3f\n", t - started, frames, ticks, processCpuSeconds());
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
    countFrame();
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

/* typist (raylib on SDL) presents through SDL; its window is opaque here. */
void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (real == NULL) {
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    }
    real(window);
    countFrame();
}
