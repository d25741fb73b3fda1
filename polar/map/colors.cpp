/*
 * Compares colours channel by channel without tolerance, and tests single bits.
 */
#include "map/colors.h"

bool colorEquals(ALLEGRO_COLOR a, ALLEGRO_COLOR b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

bool colorEquals(MapColor a, MapColor b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The float colour is brought to 8 bits a channel first.
bool colorEquals(MapColor a, ALLEGRO_COLOR b) {
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char bl = 0;
    al_unmap_rgb(b, &r, &g, &bl);
    return a.r == r && a.g == g && a.b == bl;
}

// n must be at least 1, or the shift count turns negative.
bool isBitSet(int value, int n) {
    return ((value >> (n - 1)) & 1) == 1;
}
