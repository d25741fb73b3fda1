// The OpenGL version the game reads from the driver's GL_VERSION text.
#include "platform/gl_driver.h"

#include <gtest/gtest.h>

namespace {
// Columns: the text, the version read from it, whether it is enough for
// raylib's 3.3 core context.
struct VersionCase {
    const char* text;
    int major, minor;
    bool enough;
};

TEST(GlDriver, ReadsTheVersionThatLeadsTheText) {
    const VersionCase cases[] = {
        {"4.5 (Core Profile) Mesa 22.3.6", 4, 5, true},
        {"3.3 (Core Profile) Mesa 22.3.6", 3, 3, true},
        {"4.2 (Compatibility Profile) Mesa 22.3.6", 4, 2, true},
        {"3.2.0 NVIDIA 390.157", 3, 2, false},
        {"2.1 Mesa 22.3.6", 2, 1, false},
        {"3.10", 3, 10, true},                // minor numbers are numbers, not digits
        {"OpenGL ES 3.2 Mesa", 0, 0, false},  // not a desktop version
        {"", 0, 0, false},
        {nullptr, 0, 0, false},
    };
    for (const VersionCase& c : cases) {
        const GlVersion version = GlDriver_ParseVersion(c.text);
        const char* shown = c.text != nullptr ? c.text : "(none)";
        EXPECT_EQ(version.major, c.major) << shown;
        EXPECT_EQ(version.minor, c.minor) << shown;
        EXPECT_EQ(GlDriver_AtLeast(version, kGlDriverMajor, kGlDriverMinor), c.enough) << shown;
    }
}

TEST(GlDriver, AtLeastComparesMajorFirst) {
    EXPECT_TRUE(GlDriver_AtLeast(GlVersion{4, 0}, 3, 3));
    EXPECT_TRUE(GlDriver_AtLeast(GlVersion{3, 0}, 3, 0));
    EXPECT_FALSE(GlDriver_AtLeast(GlVersion{2, 9}, 3, 0));
    EXPECT_FALSE(GlDriver_AtLeast(GlVersion{3, 2}, 3, 3));
}
}  // namespace
