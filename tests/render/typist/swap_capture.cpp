/*
 * Reads back a frame's pixels just before they are shown, by defining a function with SDL's own
 * swap name that copies the back buffer and then passes the call on. SwapCapture_Next must come
 * before the frame that is wanted; each capture replaces the last.
 */
#include "swap_capture.h"

#include <GL/gl.h>
#include <dlfcn.h>
#include <raylib.h>

namespace {
bool captureNext = false;
std::vector<unsigned char> captured;
}  // namespace

// Stands in front of SDL's swap, which raylib calls at the end of a frame.
extern "C" void SDL_GL_SwapWindow(void* window) {
    if (captureNext) {
        captured.resize(static_cast<size_t>(GetScreenWidth()) * GetScreenHeight() * 4);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, GetScreenWidth(), GetScreenHeight(), GL_RGBA, GL_UNSIGNED_BYTE,
                     captured.data());
        captureNext = false;
    }
    // Calling the swap by name would land here again, so the next definition in the load order is
    // looked up, once.
    static auto real = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    real(window);
}

void SwapCapture_Next() {
    captureNext = true;
}

const std::vector<unsigned char>& SwapCapture_Pixels() {
    return captured;
}

bool SwapCapture_ResizeWindow(int width, int height) {
    SetWindowSize(width, height);
    for (int frame = 0; frame < 100 && (GetScreenWidth() != width || GetScreenHeight() != height);
         ++frame) {
        BeginDrawing();
        EndDrawing();
    }
    return GetScreenWidth() == width && GetScreenHeight() == height;
}
