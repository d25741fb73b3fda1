// The page's renderer probe: the renderer behind WebGL, asked of a throwaway
// canvas before the game's own context exists. Browsers name it only through
// WEBGL_debug_renderer_info; without that extension the driver counts as
// hardware with an empty name, as on the desktop.
#include <cstdlib>
#include <string>

#include "platform/multisample.h"
#include "web/page_functions.h"

namespace {
// Renderers that draw on the CPU, by a word of their names.
constexpr const char* kSoftwareRenderers[] = {"SwiftShader", "llvmpipe", "softpipe"};
}  // namespace

RendererProbe::RendererProbe() {
    char* name = Web_RendererName();
    renderer = name != nullptr ? name : "";
    std::free(name);
    for (const char* word : kSoftwareRenderers) {
        if (renderer.find(word) != std::string::npos) {
            software = true;
        }
    }
}

RendererProbe::~RendererProbe() = default;
