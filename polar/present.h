#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>

// Showing a finished frame. The game was written against a window's device
// context and its buffer swap; here the window itself stands in for the
// device context and Allegro swaps its buffers.

// The window that frames are presented on: taken once at start-up, never
// released. Set by main, read by the main loop and the start screen.
extern ALLEGRO_DISPLAY* windowDC;

// Takes the presentation handle of a window (once, at start-up).
ALLEGRO_DISPLAY* presentTakeWindow(ALLEGRO_DISPLAY* display);

// Makes what was drawn into the window's back buffer visible, once.
void presentSwapBuffers(const ALLEGRO_DISPLAY* window);

// The buffers the window's layers are drawn into. A frame is shown by
// swapping, so the back buffer is all it needs; drawing into the front
// buffer as well would show half-drawn layers and, under a software
// renderer, costs about half the frame rate.
constexpr GLenum kWindowDrawBuffers = GL_BACK;
