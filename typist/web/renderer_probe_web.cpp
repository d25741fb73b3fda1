// The browser's side of Multisample_ProbeDriver: the renderer behind WebGL,
// asked of a throwaway canvas before the game's own context exists. Browsers
// name it only through WEBGL_debug_renderer_info; without that extension the
// driver counts as hardware with an empty name, as on the desktop.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>

#include "multisample.h"

namespace {
// A copy of the renderer's name on the heap ("" when unknown); the caller frees it.
// (JavaScript inside, which clang-format would mangle.)
// clang-format off
EM_JS(char*, WebGlRendererName, (), {
    var name = "";
    try {
        var gl = document.createElement("canvas").getContext("webgl");
        var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
        if (info) {
            name = String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL));
        }
        var lose = gl && gl.getExtension("WEBGL_lose_context");
        if (lose) {
            lose.loseContext();
        }
    } catch (e) {
    }
    var size = lengthBytesUTF8(name) + 1;
    var text = _malloc(size);
    stringToUTF8(name, text, size);
    return text;
});
// clang-format on

// Renderers that draw on the CPU, by a word of their names.
constexpr const char* kSoftwareRenderers[] = {"SwiftShader", "llvmpipe", "softpipe"};
}  // namespace

MultisampleDriver Multisample_ProbeDriver() {
    MultisampleDriver driver{false, "", kWindowNotMade};
    char* name = WebGlRendererName();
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
