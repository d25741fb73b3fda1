/*
 * Finds out which OpenGL version the driver offers and keeps raylib's log callback in hand while
 * the window opens. Version text comes from whichever context is current, is parsed into two
 * numbers and compared with the version needed. When no game window could be made, a hidden
 * throwaway window supplies the context to ask. The begin and end calls belong on either side of
 * InitWindow, since the callback is shared by the whole process.
 */
#include "platform/gl_driver.h"

#include <SDL2/SDL.h>
#include <raylib.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
// The current context's GL_VERSION text, through glGetString asked of SDL:
// OpenGL's own header would bring Windows' names in beside raylib's, which
// clash (Rectangle, CloseWindow).
constexpr unsigned kGlVersionName = 0x1F02;  // GL_VERSION
using GetGlString = const unsigned char* (*)(unsigned name);

const char* ContextVersionText() {
    const auto getString = reinterpret_cast<GetGlString>(SDL_GL_GetProcAddress("glGetString"));
    return getString != nullptr ? reinterpret_cast<const char*>(getString(kGlVersionName))
                                : nullptr;
}

// The library's own line prefixes, by level (raylib's TraceLog).
const char* LibraryLabel(int level) {
    switch (level) {
        case LOG_TRACE:
            return "TRACE: ";
        case LOG_DEBUG:
            return "DEBUG: ";
        case LOG_INFO:
            return "INFO: ";
        case LOG_WARNING:
            return "WARNING: ";
        case LOG_ERROR:
            return "ERROR: ";
        case LOG_FATAL:
            return "FATAL: ";
        default:
            return "";
    }
}

// With a callback set, raylib hands the line over and returns before its own exit on a fatal
// level, so this function has to do all the printing. The flush gets the line out even if the
// process ends soon after.
void LibraryFormat(int level, const char* text, va_list args) {
    std::fputs(LibraryLabel(level), stdout);
    std::vprintf(text, args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
}  // namespace

GlVersion GlDriver_ParseVersion(const char* text) {
    int major = 0;
    int minor = 0;
    // Only the leading numbers matter: "3.3.0 Name" gives {3, 3}, while "OpenGL 3" matches nothing
    // and gives {0, 0}, which is below any version asked for.
    if (text == nullptr || std::sscanf(text, "%d.%d", &major, &minor) != 2 || major < 0 ||
        minor < 0) {
        return GlVersion{0, 0};
    }
    return GlVersion{major, minor};
}

bool GlDriver_AtLeast(GlVersion version, int major, int minor) {
    // The minor number counts only when the majors are equal: against 3.3, 4.0 passes and 3.2 does
    // not.
    return version.major > major || (version.major == major && version.minor >= minor);
}

void GlDriver_BeginWindow() {
    SetTraceLogCallback(LibraryFormat);
}

void GlDriver_EndWindow() {
    SetTraceLogCallback(nullptr);
}

bool GlDriver_TooOld(char* offered, int size) {
    // Emptied first, so the early returns below leave a readable string behind.
    if (size > 0) {
        offered[0] = '\0';
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return false;  // no window system at all
    }
    // Whatever context the driver gives when nothing is asked for.
    SDL_GL_ResetAttributes();
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // Stays false when no context or no version text can be had: only a version actually read can
    // blame the driver's age.
    bool older = false;
    if (context != nullptr) {
        const char* text = ContextVersionText();
        if (text != nullptr) {
            std::snprintf(offered, static_cast<size_t>(size), "%s", text);
            older = !GlDriver_AtLeast(GlDriver_ParseVersion(text), kGlDriverMajor, kGlDriverMinor);
        }
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(window);
    return older;
}

GlVersion GlDriver_ContextVersion() {
    return GlDriver_ParseVersion(ContextVersionText());
}
