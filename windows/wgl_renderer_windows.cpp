/*
 * Learns the OpenGL renderer through a throwaway context: hidden window, device context, pixel
 * format, GL context, then the question. A step that fails skips those that need it, and whatever
 * was made is still released. The caller then gets the initial answer: not software, with empty
 * strings.
 */
#include <GL/gl.h>
#include <windows.h>

#include "windows/wgl_renderer.h"

namespace {
constexpr wchar_t kProbeClass[] = L"winter_games_renderer_probe";
constexpr BYTE kColourBits = 32;
constexpr BYTE kDepthBits = 24;

// Asks the current context; Microsoft's own renderer also says so in the
// pixel format's flags.
WglRenderer askContext(HDC dc, int format) {
    WglRenderer renderer{false, "", ""};
    // glGetString can return null, from which a std::string must not be built.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    renderer.name = name != nullptr ? name : "";
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    renderer.version = version != nullptr ? version : "";
    PIXELFORMATDESCRIPTOR described{};
    DescribePixelFormat(dc, format, sizeof(described), &described);
    // The generic flag alone marks Microsoft's software renderer; together with the accelerated
    // flag a driver does part of the work, so that pair does not count as software.
    const bool generic = (described.dwFlags & PFD_GENERIC_FORMAT) != 0 &&
                         (described.dwFlags & PFD_GENERIC_ACCELERATED) == 0;
    renderer.software = generic || isSoftwareRendererName(renderer.name);
    return renderer;
}
}  // namespace

WglRenderer queryWglRenderer() {
    WglRenderer renderer{false, "", ""};
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kProbeClass;
    const bool registered = RegisterClassW(&windowClass) != 0;
    // Never shown.
    HWND window = CreateWindowW(kProbeClass, L"", WS_OVERLAPPEDWINDOW, 0, 0, 1, 1, nullptr, nullptr,
                                instance, nullptr);
    HDC dc = window != nullptr ? GetDC(window) : nullptr;
    if (dc != nullptr) {
        PIXELFORMATDESCRIPTOR wanted{};
        wanted.nSize = sizeof(wanted);
        wanted.nVersion = 1;
        wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        wanted.iPixelType = PFD_TYPE_RGBA;
        wanted.cColorBits = kColourBits;
        wanted.cDepthBits = kDepthBits;
        const int format = ChoosePixelFormat(dc, &wanted);
        // wglCreateContext needs a pixel format already set, and a window's format can be set only
        // once, so the probe spends its own window on it.
        if (format != 0 && SetPixelFormat(dc, format, &wanted)) {
            HGLRC context = wglCreateContext(dc);
            if (context != nullptr && wglMakeCurrent(dc, context)) {
                renderer = askContext(dc, format);
                // The context is made non-current before it is deleted.
                wglMakeCurrent(nullptr, nullptr);
            }
            if (context != nullptr) {
                wglDeleteContext(context);
            }
        }
        ReleaseDC(window, dc);
    }
    if (window != nullptr) {
        DestroyWindow(window);
    }
    // The window has to be gone first, as a class with open windows cannot be unregistered.
    // Unregistering also lets a later call register the same name again.
    if (registered) {
        UnregisterClassW(kProbeClass, instance);
    }
    return renderer;
}
