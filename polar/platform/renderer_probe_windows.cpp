// The renderer probe of multisample.h on Windows, where only a context knows
// its renderer: a hidden window's context is asked and thrown away.
#include <windows/wgl_renderer.h>

#include "platform/multisample.h"

RendererProbe::RendererProbe() {
    const WglRenderer asked = queryWglRenderer();
    software = asked.software;
    renderer = asked.name;
}

RendererProbe::~RendererProbe() = default;
