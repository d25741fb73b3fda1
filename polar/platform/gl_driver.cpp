#include "platform/gl_driver.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>

GlDriverFeatures glDriverFeaturesOf(uint32_t version, GlVariant variant,
                                    bool (*hasExtension)(const char* name)) {
    GlDriverFeatures features;
    if (variant == GlVariant::kEs) {
        // Drawing into images is core from ES 2.0, the blit from 3.0, the
        // copy from 3.2 (its extension names the function otherwise).
        features.copyImage = version >= glVersion(3, 2);
        features.framebufferBlit = version >= glVersion(3, 0);
        features.framebufferObjects = true;
        return features;
    }
    features.copyImage = version >= glVersion(4, 3) || hasExtension("GL_ARB_copy_image");
    // The extension of the older name (GL_EXT_framebuffer_blit) has its
    // functions under other names, which are not asked for.
    features.framebufferBlit =
        version >= glVersion(3, 0) || hasExtension("GL_ARB_framebuffer_object");
    features.framebufferObjects =
        features.framebufferBlit || hasExtension("GL_EXT_framebuffer_object");
    return features;
}

GlDriverFeatures glDriverFeatures() {
    // Reading the extension string costs a walk over a few hundred names,
    // too much for every frame; a display keeps its context for its life.
    static ALLEGRO_DISPLAY* askedOf = nullptr;
    static GlDriverFeatures features;
    ALLEGRO_DISPLAY* display = al_get_current_display();
    if (display == nullptr) {
        return GlDriverFeatures{};
    }
    if (display != askedOf) {
        const GlVariant variant =
            al_get_opengl_variant() == ALLEGRO_OPENGL_ES ? GlVariant::kEs : GlVariant::kDesktop;
        features = glDriverFeaturesOf(al_get_opengl_version(), variant, al_have_opengl_extension);
        askedOf = display;
    }
    return features;
}
