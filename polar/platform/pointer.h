#pragma once

#include <allegro5/allegro.h>

// The mouse: its events go into the game's queue, its place is read in the
// picture's own coordinates (the picture may be scaled onto a larger
// window), and the pointer hides during play.

// Installs the mouse driver and feeds its events into the queue. False,
// and nothing else, without a mouse.
bool pointerInstall(ALLEGRO_EVENT_QUEUE* queue);
// A place in the window as a place in the picture of the given size.
void pointerToPicture(ALLEGRO_DISPLAY* display, int windowX, int windowY, int pictureWidth,
                      int pictureHeight, float* pictureX, float* pictureY);
// Shows or hides the pointer over the window; asks the system only when
// that changes.
void pointerShow(ALLEGRO_DISPLAY* display, bool shown);
