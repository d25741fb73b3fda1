// What the game needs of the OpenGL driver. raylib draws through an OpenGL
// 3.3 core context and, without one, would end the process inside
// InitWindow with its own fatal line and a status that says nothing of
// the cause. The window is opened under a watch that keeps the process
// alive, so the game can say what the driver lacks and end with a status of
// its own.
#pragma once

constexpr int kGlDriverMajor = 3;
constexpr int kGlDriverMinor = 3;

// An OpenGL version as "major.minor" leads its GL_VERSION text.
struct GlVersion {
    int major;
    int minor;
};
// The version at the start of a GL_VERSION text ("2.1 Mesa 22.3.6"), or
// {0, 0} for a text that starts otherwise.
GlVersion GlDriver_ParseVersion(const char* text);
// True when the version is at least major.minor.
bool GlDriver_AtLeast(GlVersion version, int major, int minor);

// Around InitWindow: library lines are written as the library writes them,
// and a fatal one does not end the process.
void GlDriver_BeginWindow();
void GlDriver_EndWindow();
// After a window that could not be made: true when the window system
// answered and the driver offers an OpenGL context, only an older one than
// raylib needs. Its GL_VERSION text goes into `offered` (up to `size` bytes).
bool GlDriver_TooOld(char* offered, int size);

// The version of the current context: the game's window once it is open.
GlVersion GlDriver_ContextVersion();
