/* Plays a route planned by polar_blackbox_helper into a running polar with
 * real key presses (the XTest extension, as xdotool uses), timed by the
 * game's own tick clock (tick_clock.so preloaded into the game):
 *
 *   key_player WINDOW CLOCK_FILE SHOT_DIR SCRIPT
 *
 * It presses Space to choose "Play", then replays the script: "begin T" sets
 * the time to update T of play (counted from the first update after Space);
 * "hold KEY N" presses KEY before update t and releases it before update
 * t + N; "wait N" lets N updates pass; "mark NAME" takes a screenshot of the
 * window into SHOT_DIR/NAME.bmp at that update (after any key due then) and
 * prints "mark NAME SECONDS" (CLOCK_REALTIME) on standard output; "play
 * SECONDS" is printed when Play is chosen. "seek KEY TAP REST MAX TAPS" taps
 * KEY (held TAP updates, then REST of rest) until the radar's bar reads full,
 * at most MAX times; the plan took TAPS, and any more move the rest of the
 * route on. Other lines are ignored.
 *
 * A key meant for update t is sent halfway between the moments the library's
 * timer emits ticks t - 1 and t, worked out from the last tick the game took
 * and the measured tick period: the event then sits in the game's queue
 * between those two ticks however late the game gets round to them, so a
 * loaded machine delays the game but not the route. Exits 1 when the clock
 * never starts or the script cannot be read.
 *
 *   key_player WINDOW CLOCK_FILE SHOT_DIR SCRIPT --replay
 *
 * watches a game that `polar --replay` plays from the same script (recorded
 * by polar_blackbox_helper record): no key is pressed, update t of play is
 * the game's tick t (the run starts with the first tick), and only the
 * marks' screenshots are taken. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <math.h>
#include <sched.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "tick_clock.h"

static const double kNominalTick = 0.0167667; /* the game ticks about 59.64 times a second */
static const double kClockWaitSeconds = 30.0;
static const double kPollSeconds = 0.0005;
/* Ticks observed before the measured period replaces the nominal one. */
static const long kPeriodSamples = 30;
/* Play is chosen this many ticks after the last one seen, so there is time
 * to send the key before its moment. */
static const long kPlayLead = 3;
/* "Play" is chosen this many ticks before the level: a release and a press
 * at the same moment are taken for the key's auto-repeat, not a press. */
static const long kListLead = 2;
static const int kRealTimePriority = 10;

static Display* display;
static Window window;
static volatile struct TickClock* clockShared;
static long firstTick = -1;
static double firstEmitted;

struct Reading {
    long ticks;
    double emitted;
};

static double monotonicNow(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static double realNow(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static void restFor(double seconds) {
    struct timespec t;
    t.tv_sec = (time_t)seconds;
    t.tv_nsec = (long)((seconds - (double)t.tv_sec) * 1e9);
    nanosleep(&t, NULL);
}

static struct Reading readClock(void) {
    struct Reading r;
    for (;;) {
        const uint64_t before = __atomic_load_n(&clockShared->sequence, __ATOMIC_SEQ_CST);
        r.ticks = (long)clockShared->ticks;
        r.emitted = clockShared->emitted;
        const uint64_t after = __atomic_load_n(&clockShared->sequence, __ATOMIC_SEQ_CST);
        if (before == after && before % 2 == 0) {
            break;
        }
    }
    if (r.ticks > 0 && firstTick < 0) {
        firstTick = r.ticks;
        firstEmitted = r.emitted;
    }
    return r;
}

static double period(struct Reading r) {
    if (firstTick < 0 || r.ticks - firstTick < kPeriodSamples) {
        return kNominalTick;
    }
    return (r.emitted - firstEmitted) / (double)(r.ticks - firstTick);
}

/* Halfway between the emission of tick t - 1 and tick t. */
static double momentBefore(long tick, struct Reading r) {
    return r.emitted + ((double)(tick - 1 - r.ticks) + 0.5) * period(r);
}

/* Waits until the moment before the given tick; returns how late it was. */
static double waitUntilBefore(long tick) {
    for (;;) {
        const struct Reading r = readClock();
        const double due = momentBefore(tick, r);
        const double now = monotonicNow();
        if (now >= due) {
            return now - due;
        }
        restFor(fmin(due - now, kPollSeconds * 4));
    }
}

static void sendKey(const char* name, int down) {
    const KeySym sym = XStringToKeysym(name);
    const KeyCode code = XKeysymToKeycode(display, sym);
    if (sym == NoSymbol || code == 0) {
        fprintf(stderr, "key_player: no key %s\n", name);
        return;
    }
    XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
    XFlush(display);
}

static unsigned channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1) == 0) {
        ++shift;
    }
    const unsigned long max = mask >> shift;
    return (unsigned)(((pixel & mask) >> shift) * 255 / max);
}

static void putLE(unsigned char* p, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        p[i] = (unsigned char)(value >> (8 * i));
    }
}

/* Screenshots are kept as taken and written once the route is over, so
 * that writing files never delays a key. */
#define MAX_SHOTS 64
static XImage* shots[MAX_SHOTS];
static char shotNames[MAX_SHOTS][128];
static int shotCount;

static void screenshot(const char* name) {
    if (shotCount == MAX_SHOTS) {
        fprintf(stderr, "key_player: too many marks, %s not taken\n", name);
        return;
    }
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XImage* image = XGetImage(display, window, 0, 0, (unsigned)attributes.width,
                              (unsigned)attributes.height, AllPlanes, ZPixmap);
    if (image == NULL) {
        fprintf(stderr, "key_player: cannot read the window for %s\n", name);
        return;
    }
    shots[shotCount] = image;
    snprintf(shotNames[shotCount], sizeof shotNames[shotCount], "%s", name);
    ++shotCount;
}

/* A picture as a 24-bit BMP. */
static void writeBmp(XImage* image, const char* path) {
    const int w = image->width;
    const int h = image->height;
    const int rowBytes = (w * 3 + 3) & ~3;
    const unsigned size = 54u + (unsigned)(rowBytes * h);
    unsigned char* bmp = calloc(size, 1);
    bmp[0] = 'B';
    bmp[1] = 'M';
    putLE(bmp + 2, size, 4);
    putLE(bmp + 10, 54, 4);
    putLE(bmp + 14, 40, 4);
    putLE(bmp + 18, (unsigned)w, 4);
    putLE(bmp + 22, (unsigned)h, 4);
    putLE(bmp + 26, 1, 2);
    putLE(bmp + 28, 24, 2);
    for (int y = 0; y < h; ++y) {
        unsigned char* row = bmp + 54 + (size_t)(h - 1 - y) * (size_t)rowBytes;
        for (int x = 0; x < w; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            row[x * 3 + 0] = (unsigned char)channel(pixel, image->blue_mask);
            row[x * 3 + 1] = (unsigned char)channel(pixel, image->green_mask);
            row[x * 3 + 2] = (unsigned char)channel(pixel, image->red_mask);
        }
    }
    FILE* f = fopen(path, "wb");
    if (f != NULL) {
        fwrite(bmp, 1, size, f);
        fclose(f);
    }
    free(bmp);
}

/* The radar's bar reaches its end only on a feeding spot: a few pixels
 * near the end of the bar (the HUD is drawn over everything, unlit) show
 * its red there, the dark background otherwise. */
static const int kRadarEndX = 232;
static const int kRadarEndY = 40;
static const int kRadarSamples = 8;
static const unsigned kBarRed = 150;

static int radarFull(void) {
    XImage* image =
        XGetImage(display, window, kRadarEndX, kRadarEndY, kRadarSamples, 1, AllPlanes, ZPixmap);
    if (image == NULL) {
        return 0;
    }
    int red = 0;
    for (int x = 0; x < kRadarSamples; ++x) {
        red += channel(XGetPixel(image, x, 0), image->red_mask) > kBarRed;
    }
    XDestroyImage(image);
    return red > kRadarSamples / 2;
}

/* Marks due at one update, taken together once any key due with them has
 * been sent. */
#define MAX_MARKS 8
static char marks[MAX_MARKS][64];
static int markCount;
static long markTick;

static void takeMarks(long tick) {
    if (markCount == 0) {
        return;
    }
    waitUntilBefore(tick);
    for (int i = 0; i < markCount; ++i) {
        printf("mark %s %.3f\n", marks[i], realNow());
        fflush(stdout);
        screenshot(marks[i]);
    }
    markCount = 0;
}

int main(int argc, char** argv) {
    const int watching = argc == 6 && strcmp(argv[5], "--replay") == 0;
    if (argc != 5 && !watching) {
        fprintf(stderr, "usage: %s WINDOW CLOCK_FILE SHOT_DIR SCRIPT [--replay]\n", argv[0]);
        return 2;
    }
    window = (Window)strtoul(argv[1], NULL, 0);
    const char* shotDir = argv[3];
    display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "key_player: cannot open the display\n");
        return 1;
    }
    int eventBase, errorBase, major, minor;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        fprintf(stderr, "key_player: the X server has no XTest\n");
        return 1;
    }
    /* A key is due every few ticks and must go out within half a tick while
     * the game's renderer keeps every core busy: ask for a real-time slot.
     * This process sleeps between keys, so it takes next to nothing; where
     * that is not allowed it runs as it is, and reports keys sent late. */
    struct sched_param realTime = {.sched_priority = kRealTimePriority};
    if (sched_setscheduler(0, SCHED_FIFO, &realTime) != 0) {
        fprintf(stderr, "key_player: no real-time scheduling here; keys may go out late\n");
    }
    /* Without a window manager the keyboard follows the pointer or the focus:
     * give the window both. */
    XWarpPointer(display, None, window, 0, 0, 0, 0, 100, 100);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);

    /* The game makes the file at its first tick. */
    const double giveUp = monotonicNow() + kClockWaitSeconds;
    int fd = -1;
    struct stat info;
    while ((fd < 0 || fstat(fd, &info) != 0 || info.st_size < (off_t)sizeof(struct TickClock)) &&
           monotonicNow() < giveUp) {
        if (fd >= 0) {
            close(fd);
        }
        fd = open(argv[2], O_RDONLY);
        restFor(0.05);
    }
    const int complete =
        fd >= 0 && fstat(fd, &info) == 0 && info.st_size >= (off_t)sizeof(struct TickClock);
    void* map =
        complete ? mmap(NULL, sizeof(struct TickClock), PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
    if (map == MAP_FAILED) {
        fprintf(stderr, "key_player: no tick clock at %s\n", argv[2]);
        return 1;
    }
    clockShared = map;
    FILE* script = fopen(argv[4], "r");
    if (script == NULL) {
        fprintf(stderr, "key_player: cannot read %s\n", argv[4]);
        return 1;
    }
    struct Reading r = readClock();
    /* Enough ticks to measure the period before the route begins. */
    while (r.ticks < kPeriodSamples + 1 && monotonicNow() < giveUp) {
        restFor(0.01);
        r = readClock();
    }
    if (r.ticks < kPeriodSamples + 1) {
        fprintf(stderr, "key_player: the game's tick clock did not start\n");
        fclose(script);
        return 1;
    }
    while (readClock().ticks - firstTick < kPeriodSamples) {
        restFor(0.01);
    }

    /* Update 0 of play is the first tick after the second Space: the first
     * chooses "Play", the second the level select's chosen level. A run
     * played back begins with the game's first tick. */
    const long play = watching ? 1 : readClock().ticks + kPlayLead + kListLead;
    if (!watching) {
        waitUntilBefore(play - kListLead);
        sendKey("space", 1);
        sendKey("space", 0);
        waitUntilBefore(play);
        sendKey("space", 1);
        sendKey("space", 0);
        printf("play %.3f\n", realNow());
        fflush(stdout);
    }

    /* t counts updates of play as planned; shift is how many updates late
     * the route runs. A key sent late (this process was not run in time)
     * moves the rest of the route with it, so every hold keeps its length:
     * Santa rests between holds and the route keeps away from the
     * penguins, so later is as good as planned. */
    long t = 0;
    long shift = 0;
    double latest = 0;
    const double tick = period(readClock());
    char line[256];
    while (fgets(line, sizeof line, script) != NULL) {
        char word[32] = "", a[64] = "";
        long n = 0;
        if (sscanf(line, "%31s %63s %ld", word, a, &n) < 1) {
            continue;
        }
        if (strcmp(word, "begin") == 0) {
            t = atol(a);
        } else if (strcmp(word, "hold") == 0 && watching) {
            takeMarks(markTick);
            t += n;
        } else if (strcmp(word, "hold") == 0) {
            const double late = waitUntilBefore(play + t + shift);
            sendKey(a, 1);
            /* A screenshot takes a tick or two: marks due with a key wait
             * until it has gone. */
            takeMarks(markTick);
            latest = fmax(latest, late);
            /* Half a tick of slack is built in: beyond it the key landed
             * after the update it was meant for. */
            const long missed = (long)floor(late / tick + 0.5);
            if (missed > 0) {
                fprintf(
                    stderr,
                    "key_player: %s pressed %.1f ms late at update %ld: the route runs %ld later\n",
                    a, late * 1000.0, t, missed);
                shift += missed;
            }
            t += n;
            const double lateUp = waitUntilBefore(play + t + shift);
            sendKey(a, 0);
            latest = fmax(latest, lateUp);
            if (lateUp > tick / 2) {
                fprintf(stderr, "key_player: %s released %.1f ms late at update %ld\n", a,
                        lateUp * 1000.0, t);
            }
        } else if (strcmp(word, "seek") == 0) {
            /* seek KEY TAP REST MAX TAPS: the plan's taps are in its
             * timeline; taps beyond them move the rest of the route on. */
            long tap = 0, rest = 0, most = 0, planned = 0;
            if (sscanf(line, "%*s %*s %ld %ld %ld %ld", &tap, &rest, &most, &planned) != 4) {
                fprintf(stderr, "key_player: bad line: %s", line);
                fclose(script);
                return 1;
            }
            takeMarks(play + t + shift);
            long taps = 0;
            while (taps < most && !watching) {
                waitUntilBefore(play + t + shift);
                if (radarFull()) {
                    break;
                }
                sendKey(a, 1);
                waitUntilBefore(play + t + shift + tap);
                sendKey(a, 0);
                shift += tap + rest;
                ++taps;
            }
            /* Played back, the run tapped as the plan did. */
            if (!watching) {
                shift -= planned * (tap + rest);
            }
            t += planned * (tap + rest);
            fprintf(stderr, "key_player: %ld taps %s onto the spot (the plan took %ld)\n", taps, a,
                    planned);
        } else if (strcmp(word, "wait") == 0) {
            takeMarks(play + t + shift);
            t += atol(a);
        } else if (strcmp(word, "mark") == 0) {
            if (markCount > 0 && markTick != play + t + shift) {
                takeMarks(markTick);
            }
            markTick = play + t + shift;
            if (markCount < MAX_MARKS) {
                snprintf(marks[markCount++], sizeof marks[0], "%s", a);
            }
        }
    }
    takeMarks(markTick);
    waitUntilBefore(play + t + shift);
    const struct Reading end = readClock();
    for (int i = 0; i < shotCount; ++i) {
        char path[512];
        snprintf(path, sizeof path, "%s/%s.bmp", shotDir, shotNames[i]);
        writeBmp(shots[i], path);
        XDestroyImage(shots[i]);
    }
    fprintf(stderr,
            "key_player: %ld updates played (%ld late), tick period %.5f s, latest key %.1f ms "
            "after its moment\n",
            t, shift, period(end), latest * 1000.0);
    fclose(script);
    XCloseDisplay(display);
    return 0;
}
