#pragma once

// The C library's rand and srand as glibc makes them (its default additive
// generator, TYPE_3), the same numbers on every platform the game is built
// for: Windows' C library and the browser's draw other sequences from the
// same seed, and a recorded run must play alike wherever it is checked. The
// snow and the footprints draw from it; nothing else does.

// Like srand: a game begins with its recorded seed. Seed 1 is the start.
void gameSrand(unsigned seed);
// Like rand: 0 to 2^31 - 1.
int gameRand();
