// What the game asks of the driver beyond OpenGL 2.0 is read from the
// context's version and extension string, never from a function's address.
#include "platform/gl_driver.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// The extension string of the case being decided.
const char* extensions = "";

bool named(const char* name) {
    // Whole names only: GL_EXT_framebuffer_object must not count as
    // GL_EXT_framebuffer_object_foo or the other way round.
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at != nullptr;
         at = std::strstr(at + 1, name)) {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

// Columns: major, minor, the variant, the extension string, then what the
// game may use: the texture copy, the framebuffer blit, drawing into images.
constexpr GlVariant kGl = GlVariant::kDesktop;
constexpr GlVariant kEs = GlVariant::kEs;
struct DriverCase {
    uint32_t major, minor;
    GlVariant variant;
    const char* extensions;
    bool copyImage, framebufferBlit, framebufferObjects;
};

TEST(GlDriver, DecidesFromTheVersionAndTheExtensionString) {
    const DriverCase cases[] = {
        {4, 5, kGl, "", true, true, true},                   // a current driver
        {4, 3, kGl, "", true, true, true},                   // the copy is core from 4.3
        {4, 2, kGl, "", false, true, true},                  // older virtual GPUs
        {4, 2, kGl, "GL_ARB_copy_image", true, true, true},  // the copy as an extension
        {3, 3, kGl, "", false, true, true},                  // what raylib asks for
        {3, 0, kGl, "", false, true, true},                  // the blit is core from 3.0
        {2, 1, kGl, "GL_ARB_framebuffer_object", false, true, true},
        {2, 1, kGl, "GL_EXT_framebuffer_object GL_EXT_framebuffer_blit", false, false, true},
        {2, 1, kGl, "GL_ARB_texture_float", false, false, false},  // nothing to draw into
        {2, 1, kGl, "GL_EXT_framebuffer_object_extra", false, false, false},
        {2, 0, kGl, "", false, false, false},
        // OpenGL ES, as browsers give it: images to draw into whatever the
        // extensions say; the blit from 3.0, the copy from 3.2 only.
        {2, 0, kEs, "", false, false, true},  // WebGL 1
        {3, 0, kEs, "", false, true, true},   // WebGL 2
        {3, 1, kEs, "GL_EXT_copy_image GL_ARB_copy_image", false, true, true},
        {3, 2, kEs, "", true, true, true},
    };
    for (const DriverCase& driver : cases) {
        extensions = driver.extensions;
        const GlDriverFeatures features =
            glDriverFeaturesOf(glVersion(driver.major, driver.minor), driver.variant, named);
        const auto where = testing::Message() << driver.major << "." << driver.minor
                                              << (driver.variant == kEs ? " ES" : "") << " with \""
                                              << driver.extensions << "\"";
        EXPECT_EQ(features.copyImage, driver.copyImage) << where;
        EXPECT_EQ(features.framebufferBlit, driver.framebufferBlit) << where;
        EXPECT_EQ(features.framebufferObjects, driver.framebufferObjects) << where;
    }
}

TEST(GlDriver, WithoutAWindowNothingIsOffered) {
    const GlDriverFeatures features = glDriverFeatures();
    EXPECT_FALSE(features.copyImage);
    EXPECT_FALSE(features.framebufferBlit);
    EXPECT_FALSE(features.framebufferObjects);
}
}  // namespace
