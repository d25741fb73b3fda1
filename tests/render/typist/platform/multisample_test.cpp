#include "platform/multisample.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tests' X server renders with Mesa's llvmpipe: the probe, asked before
// any window exists, must know it for software.
TEST(RendererProbe, KnowsTheSoftwareRendererBeforeAnyWindow) {
    const MultisampleDriver driver = Multisample_ProbeDriver();
    EXPECT_TRUE(driver.software) << driver.renderer;
    EXPECT_NE(driver.renderer.find("llvmpipe"), std::string::npos) << driver.renderer;
    EXPECT_EQ(driver.granted, kWindowNotMade);
}

}  // namespace
