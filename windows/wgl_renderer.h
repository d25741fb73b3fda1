// The OpenGL renderer of the machine, known before the game's window is
// made: the multisampling policy turns multisampling off on a software
// renderer. Windows has no renderer query without a context, so a hidden
// window's context is made, asked and thrown away.
#pragma once

#include <string>

struct WglRenderer {
    bool software;     // draws in software (Mesa's llvmpipe under Wine, Microsoft's GDI renderer)
    std::string name;  // the renderer's name, empty when none could be asked
    std::string version;  // its GL_VERSION text ("4.5 (Compatibility Profile) Mesa ...")
};

// Whether a renderer's name is one of the software renderers.
bool isSoftwareRendererName(const std::string& name);

#if defined(_WIN32)
WglRenderer queryWglRenderer();
#endif
