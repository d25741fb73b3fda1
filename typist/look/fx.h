// The two animated backgrounds: the plasma behind the menu and the lava lamp
// behind the game. Each frame is computed into a pixel buffer on the CPU and
// shown as one texture; the per-pixel DrawPixel path is kept for comparison.
#pragma once
#include <raylib.h>

constexpr int kPaletteEntries = 768;

// Three tables of 256 entries: R (0-255), G (256-511), B (512-767). Entries
// may exceed 255; only their low 8 bits make a colour channel, and lookups
// may run from one table into the next.
struct Palette {
    int colors[kPaletteEntries];
};

double fx_calc_dist(float ax, float ay, float bx, float by);
Palette Fx_FuzzyColors();

// Draw over (0, 0, width, height); the lava lamp then advances its phase.
void Fx_LavaLamp(const Palette& palette, int width, int height);
void Fx_Plasma(int width, int height, float t);

// The same pictures, one DrawPixel call per pixel (slow; for the benchmark).
void Fx_LavaLampDrawPixel(const Palette& palette, int width, int height);
void Fx_PlasmaDrawPixel(int width, int height, float t);

// One pixel straight from the formulas.
Color Fx_LavaLampPixel(const Palette& palette, double phase, int x, int y);
Color Fx_PlasmaPixel(float t, int x, int y);

// A whole frame into out (width * height pixels, rows top to bottom),
// pixel for pixel equal to the formulas above but much cheaper.
void Fx_LavaLampCompute(const Palette& palette, double phase, int width, int height, Color* out);
void Fx_PlasmaCompute(float t, int width, int height, Color* out);

// The lava lamp's phase: starts at 0, grows by 0.5 per drawn frame.
double Fx_LavaLampPhase();
void Fx_SetLavaLampPhase(double phase);

// Releases the background textures; call before the window closes.
void Fx_Unload();
