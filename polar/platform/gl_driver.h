#pragma once

#include <cstdint>

// What the window's OpenGL driver offers beyond what Allegro itself needs.
// A function's address tells nothing: GLX hands out an address for every
// name, whether the driver has the function or not. Only the context's
// version and its extension string tell, so every call newer than OpenGL
// 2.0 is made only where they say it is there.

struct GlDriverFeatures {
    // glCopyImageSubData: OpenGL 4.3, or GL_ARB_copy_image.
    bool copyImage = false;
    // glBindFramebuffer and glBlitFramebuffer under those names: OpenGL 3.0,
    // or GL_ARB_framebuffer_object.
    bool framebufferBlit = false;
    // Drawing into an image: OpenGL 3.0, GL_ARB_framebuffer_object or
    // GL_EXT_framebuffer_object. Without it the scene cannot be lit.
    bool framebufferObjects = false;
};

// Allegro's packing of an OpenGL version (al_get_opengl_version).
constexpr uint32_t glVersion(uint32_t major, uint32_t minor) {
    return (major << 24) | (minor << 16);
}

// Which OpenGL the context speaks: the desktop's, or OpenGL ES (a browser's
// WebGL), whose version numbers count differently.
enum class GlVariant { kDesktop, kEs };

// The decision. Columns: the context's version and variant, whether its
// extension string names an extension.
GlDriverFeatures glDriverFeaturesOf(uint32_t version, GlVariant variant,
                                    bool (*hasExtension)(const char* name));

// Of the current display's context: asked of the driver once per display.
GlDriverFeatures glDriverFeatures();
