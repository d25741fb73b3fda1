// Multisample_ProbeDriver on Windows, where only a context knows its
// renderer: a hidden window's context is asked and thrown away, so there is
// nothing to keep until the game's window is made.
#include <windows/wgl_renderer.h>

#include "platform/multisample.h"

MultisampleDriver Multisample_ProbeDriver() {
    const WglRenderer asked = queryWglRenderer();
    return MultisampleDriver{asked.software, asked.name, kWindowNotMade};
}

void Multisample_ProbeRelease() {}
