#include <gtest/gtest.h>

#include <string>

#include "platform/multisample.h"

namespace {

// The tests' X server renders with Mesa's llvmpipe: the probe, asked before
// any window exists, must know it for software.
TEST(RendererProbeTest, KnowsTheSoftwareRendererBeforeAnyWindow) {
    const RendererProbe probe;
    EXPECT_TRUE(probe.software) << probe.renderer;
    EXPECT_NE(probe.renderer.find("llvmpipe"), std::string::npos) << probe.renderer;
}

}  // namespace
