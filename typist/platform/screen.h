// The game's screen: always 800 x 600 pixels, whatever the window. In a
// window of that size the game draws straight into it, as it always did; in
// a window of another size (full screen, or a window the player resized) it
// draws into an off-screen canvas of its own size, which is scaled onto the
// window keeping its aspect ratio, centred between black bars. F11 or
// Alt+Enter switches between the window and full screen on the current
// monitor; those keys belong to the window and never reach the game.
#pragma once
#include <raylib.h>

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// Where the picture goes in a window: the largest rectangle of the picture's
// aspect ratio that fits, centred, in whole pixels.
struct ScreenRect {
    int x;
    int y;
    int width;
    int height;
};
ScreenRect Screen_Fit(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);
// Black bars around the picture's rectangle in a window, each cleared on its
// own: the copy writes every pixel of the rectangle, so clearing the whole
// window, its depth buffer included, was a second fill of 1920 x 1080 pixels
// a frame, which cost the software renderer a quarter of a core.
void Screen_ClearBars(const ScreenRect& rect, int windowWidth, int windowHeight);

// Before the window opens: asks for a window without a depth buffer. The
// game draws in two dimensions; a depth buffer kept the software renderer
// off its fast path for every rectangle drawn onto the window.
void Screen_BeforeWindow();
// After the window is open: catches F11 and Alt+Enter, and goes full screen
// at once when asked for.
void Screen_Open(bool startFullscreen);
// In place of BeginDrawing and EndDrawing for each frame of the game.
void Screen_BeginFrame();
void Screen_EndFrame();
// True while the frames are scaled onto the window.
bool Screen_Scaling();
// Full screen as the options screen sees it: whether it is on, and a switch
// asked for (done as the next frame begins). A page cannot switch it: the
// browser keeps F11 for itself.
bool Screen_Fullscreen();
void Screen_SetFullscreen(bool on);
bool Screen_CanSwitchFullscreen();
// The mouse pointer on the game's 800 x 600 screen, wherever the picture
// sits in the window (outside it, beyond 0..800 or 0..600).
Vector2 Screen_Mouse();
// The pointer shows on the menus and hides during play.
void Screen_ShowPointer(bool shown);
// Before the window closes.
void Screen_Close();

// What an SDL key event means to the window: true for the key that switches
// full screen (F11, or Enter with an Alt key), which the game never sees.
bool Screen_IsToggleKey(int sdlScancode, int sdlModifiers);
