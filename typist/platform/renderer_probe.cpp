// The GLX question behind Multisample_ProbeDriver, apart from raylib's
// header, whose Font clashes with Xlib's.
#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xlib.h>

#include <cstring>

#include "platform/multisample.h"

namespace {
// The X display the probe asked through; kept open until the window is made,
// so the driver it loaded stays loaded for the window.
Display* probeConnection = nullptr;
}  // namespace

MultisampleDriver Multisample_ProbeDriver() {
    MultisampleDriver driver{false, "", kWindowNotMade};
    if (probeConnection == nullptr) {
        probeConnection = XOpenDisplay(nullptr);
    }
    Display* display = probeConnection;
    if (display == nullptr) {
        return driver;
    }
    const int screen = DefaultScreen(display);
    const char* extensions = glXQueryExtensionsString(display, screen);
    if (extensions == nullptr || std::strstr(extensions, "GLX_MESA_query_renderer") == nullptr) {
        return driver;
    }
    const auto queryInteger = reinterpret_cast<PFNGLXQUERYRENDERERINTEGERMESAPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXQueryRendererIntegerMESA")));
    const auto queryString = reinterpret_cast<PFNGLXQUERYRENDERERSTRINGMESAPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXQueryRendererStringMESA")));
    unsigned int accelerated = 1;
    if (queryInteger != nullptr &&
        queryInteger(display, screen, 0, GLX_RENDERER_ACCELERATED_MESA, &accelerated)) {
        driver.software = accelerated == 0;
    }
    const char* name = queryString != nullptr
                           ? queryString(display, screen, 0, GLX_RENDERER_DEVICE_ID_MESA)
                           : nullptr;
    driver.renderer = name != nullptr ? name : "";
    return driver;
}

void Multisample_ProbeRelease() {
    if (probeConnection != nullptr) {
        XCloseDisplay(probeConnection);
        probeConnection = nullptr;
    }
}
