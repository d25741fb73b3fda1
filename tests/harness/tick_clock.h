/* The tick clock polar publishes when tick_clock.so is preloaded into it,
 * shared between that library and the key player. */
#ifndef TICK_CLOCK_H
#define TICK_CLOCK_H

#include <stdint.h>

struct TickClock {
    uint64_t sequence; /* odd while a write is under way */
    int64_t ticks;     /* tick events the game has taken from its queue */
    double emitted;    /* when the last of them was emitted, CLOCK_MONOTONIC seconds */
};

#endif
