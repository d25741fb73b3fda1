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

// Columns: major, minor, the extension string, then what the game may use:
// the texture copy, the framebuffer blit, drawing into images.
struct DriverCase {
    uint32_t major, minor;
    const char* extensions;
    bool copyImage, framebufferBlit, framebufferObjects;
};

TEST(GlDriver, DecidesFromTheVersionAndTheExtensionString) {
    const DriverCase cases[] = {
        {4, 5, "", true, true, true},                   // a current driver
        {4, 3, "", true, true, true},                   // the copy is core from 4.3
        {4, 2, "", false, true, true},                  // older virtual GPUs
        {4, 2, "GL_ARB_copy_image", true, true, true},  // the copy as an extension
        {3, 3, "", false, true, true},                  // what raylib asks for
        {3, 0, "", false, true, true},                  // the blit is core from 3.0
        {2, 1, "GL_ARB_framebuffer_object", false, true, true},
        {2, 1, "GL_EXT_framebuffer_object GL_EXT_framebuffer_blit", false, false, true},
        {2, 1, "GL_ARB_texture_float", false, false, false},  // nothing to draw into
        {2, 1, "GL_EXT_framebuffer_object_extra", false, false, false},
        {2, 0, "", false, false, false},
    };
    for (const DriverCase& driver : cases) {
        extensions = driver.extensions;
        const GlDriverFeatures features =
            glDriverFeaturesOf(glVersion(driver.major, driver.minor), named);
        const auto where = testing::Message() << driver.major << "." << driver.minor << " with \""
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
