// The renderer probe of multisample.h, asked through GLX (Mesa's renderer
// query). renderer_probe_windows.cpp asks through WGL instead, and the page
// has its own, polar/web/renderer_probe_web.cpp.
#include <GL/glx.h>
#include <GL/glxext.h>
#include <X11/Xlib.h>

#include <cstring>

#include "platform/multisample.h"

// An early return leaves software and renderer as they were on entry, so those values stand for an
// unanswered probe.
RendererProbe::RendererProbe() {
    Display* display = XOpenDisplay(nullptr);
    // Stored ahead of the first return, so the destructor can close the connection whichever way
    // the constructor ends.
    connection = display;
    if (display == nullptr) {
        return;
    }
    const int screen = DefaultScreen(display);
    const char* extensions = glXQueryExtensionsString(display, screen);
    // This test has to come first: glXGetProcAddressARB may return a non-null pointer even for a
    // function the driver does not support.
    if (extensions == nullptr || std::strstr(extensions, "GLX_MESA_query_renderer") == nullptr) {
        return;
    }
    const auto queryInteger = reinterpret_cast<PFNGLXQUERYRENDERERINTEGERMESAPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXQueryRendererIntegerMESA")));
    const auto queryString = reinterpret_cast<PFNGLXQUERYRENDERERSTRINGMESAPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXQueryRendererStringMESA")));
    unsigned int accelerated = 1;
    if (queryInteger != nullptr &&
        queryInteger(display, screen, 0, GLX_RENDERER_ACCELERATED_MESA, &accelerated)) {
        // Reached only when the query succeeds; an answer of 0 means rendering without hardware.
        software = accelerated == 0;
    }
    const char* name = queryString != nullptr
                           ? queryString(display, screen, 0, GLX_RENDERER_DEVICE_ID_MESA)
                           : nullptr;
    // A missing entry point and a failed query both end as an empty name.
    renderer = name != nullptr ? name : "";
}

RendererProbe::~RendererProbe() {
    if (connection != nullptr) {
        XCloseDisplay(static_cast<Display*>(connection));
    }
}
