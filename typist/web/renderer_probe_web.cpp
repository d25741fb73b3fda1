// The browser's side of Multisample_ProbeDriver: the renderer behind WebGL,
// asked of a throwaway canvas before the game's own context exists. Browsers
// name it only through WEBGL_debug_renderer_info; without that extension the
// driver counts as hardware with an empty name, as on the desktop.
#include <cstdlib>
#include <cstring>

#include "platform/multisample.h"
#include "web/page_functions.h"

namespace {

// Renderers that draw on the CPU, by a word of their names.
constexpr const char* kSoftwareRenderers[] = {"SwiftShader", "llvmpipe", "softpipe"};
}  // namespace

MultisampleDriver Multisample_ProbeDriver() {
    MultisampleDriver driver{false, "", kWindowNotMade};
    char* name = Web_RendererName();
    driver.renderer = name;
    std::free(name);
    for (const char* word : kSoftwareRenderers) {
        if (driver.renderer.find(word) != std::string::npos) {
            driver.software = true;
        }
    }
    return driver;
}

void Multisample_ProbeRelease() {}
