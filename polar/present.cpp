#include "present.h"

ALLEGRO_DISPLAY* windowDC = nullptr;

ALLEGRO_DISPLAY* presentTakeWindow(ALLEGRO_DISPLAY* display) {
    return display;
}

void presentSwapBuffers(const ALLEGRO_DISPLAY* window) {
    // Allegro flips the display of the current target; the shell always
    // targets the window's back buffer when it presents.
    if (window != nullptr && al_get_current_display() == window) {
        al_flip_display();
    }
}
