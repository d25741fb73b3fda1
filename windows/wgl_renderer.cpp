#include "windows/wgl_renderer.h"

bool isSoftwareRendererName(const std::string& name) {
    // Mesa's three, and the renderer Windows falls back to without a driver.
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "GDI Generic"}) {
        if (name.find(software) != std::string::npos) {
            return true;
        }
    }
    return false;
}
