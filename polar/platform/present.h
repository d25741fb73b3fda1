#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>

// Showing a finished frame. The game was written against a window's device
// context and its buffer swap; here the window itself stands in for the
// device context and Allegro swaps its buffers.
//
// The game always draws a picture of its own size. In a window of that size
// the picture is the window's back buffer, as it always was. In a window of
// another size (full screen, or a window the player resized) the window's
// layers go into an off-screen picture of the game's size, which the swap
// scales onto the window, keeping its aspect ratio, centred between black
// bars.

// The window that frames are presented on: taken once at start-up, never
// released. Set by main, read by the main loop and the start screen.
extern ALLEGRO_DISPLAY* windowDC;

// Takes the presentation handle of a window (once, at start-up).
ALLEGRO_DISPLAY* presentTakeWindow(ALLEGRO_DISPLAY* display);

// Makes what was drawn into the window's layers visible, once.
void presentSwapBuffers(const ALLEGRO_DISPLAY* window);

// The buffers the window's layers are drawn into. A frame is shown by
// swapping, so the back buffer is all it needs; drawing into the front
// buffer as well would show half-drawn layers and, under a software
// renderer, costs about half the frame rate.
constexpr GLenum kWindowDrawBuffers = GL_BACK;

// Frames presentSwapBuffers has shown since the start (for measuring).
unsigned long presentFramesShown();

// Selects kWindowDrawBuffers on the current target, scaling or not (start-up).
void presentSelectWindowBuffers();

// Selects the window's own draw buffers (glDrawBuffer). While the layers go
// into the off-screen picture it does nothing: the picture has no front and
// back buffers, and the swap selects the back buffer itself.
void presentDrawBuffer(GLenum buffers);

// Where the picture goes in a window: the largest rectangle of the picture's
// aspect ratio that fits, centred, in whole pixels.
struct PictureRect {
    int x;
    int y;
    int width;
    int height;
};
PictureRect presentFit(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

// Follows the window's size (at start-up and after each resize): a window
// of the picture's size is drawn directly, any other gets the off-screen
// picture. The display must be the current one.
void presentFollowWindowSize(ALLEGRO_DISPLAY* display, int pictureWidth, int pictureHeight);

// The bitmap the window's layers are drawn into: the display's back buffer,
// or the off-screen picture while the window is of another size.
ALLEGRO_BITMAP* presentWindowTarget(ALLEGRO_DISPLAY* display);

// Scales the picture onto the window's back buffer between black bars, as
// the swap does first while scaling; nothing otherwise.
void presentScalePicture();

// True while the picture is scaled onto the window.
bool presentScaling();

// How the last presentScalePicture put the picture onto the window: with a
// framebuffer blit, or drawn (a driver without the blit, a multisampled
// window).
enum class PictureScaling { kNone, kBlitted, kDrawn };
PictureScaling presentLastScaling();

// Releases the off-screen picture; the window's layers go to the back buffer
// again. For shutting down, before the display goes.
void presentRelease();
