// The window decisions: a window only where a display opens (headless, or a refusal when a
// window was asked for), and the accelerated renderer only on a real GPU.

#include "platform/app/window_choice.h"

#include <gtest/gtest.h>

namespace {

using platform::DisplayPlan;
using platform::RendererMode;

// Checks the choices as tables of inputs and expected answers, without opening a window or asking
// a graphics driver. Whether a display opens, whether there is a GPU and what the GL renderer
// string says are passed in as plain values, so the rows do not depend on the machine. The values
// streamed after a check name the failing row.
TEST(WindowChoiceTest, AWindowOnlyWhereADisplayOpens) {
    struct Case {
        const char* what;
        bool headless, window, opens;
        DisplayPlan plan;
    };
    // Headless wins even where a display would open. Without a display, the answer depends on the
    // request: a window asked for is refused, while no request falls back to headless.
    const Case cases[] = {
        {"a display", false, false, true, DisplayPlan::Window},
        {"a dead or missing display", false, false, false, DisplayPlan::Headless},
        {"--window and a display", false, true, true, DisplayPlan::Window},
        {"--window without a display", false, true, false, DisplayPlan::Refuse},
        {"--headless with a display", true, false, true, DisplayPlan::Headless},
        {"--headless without one", true, false, false, DisplayPlan::Headless},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::PlanDisplay(c.headless, c.window, c.opens), c.plan) << c.what;
}

TEST(WindowChoiceTest, RendererModesParseAndNameThemselves) {
    // A round trip: the name printed for a mode must be one the parser takes back, so the two
    // functions have to change together.
    for (RendererMode mode :
         {RendererMode::Auto, RendererMode::Software, RendererMode::Accelerated})
        EXPECT_EQ(platform::ParseRendererMode(platform::RendererModeName(mode)), mode);
    EXPECT_FALSE(platform::ParseRendererMode("opengl").has_value());
    EXPECT_FALSE(platform::ParseRendererMode("").has_value());
    // Names are matched with their case, so a capital letter makes this one unknown.
    EXPECT_FALSE(platform::ParseRendererMode("Software").has_value());
}

TEST(WindowChoiceTest, SoftwareOpenGlIsToldFromHardware) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // Words shared by both kinds decide nothing. "LLVM" is in the llvmpipe row and in the Radeon
    // one, "Mesa" in the swrast and Intel rows, "Apple" in a software and a hardware row.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"GDI Generic", true},
        {"Apple Software Renderer", true},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"Apple M1", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::IsSoftwareGl(c.glRenderer), c.software) << c.glRenderer;
}

TEST(WindowChoiceTest, AutoTriesAcceleratedOnlyWithAGpuAndNoForcedSoftware) {
    struct Case {
        RendererMode mode;
        bool gpu, forcedSoftware, tries;
    };
    // Auto needs a GPU and no forced software. An explicit mode overrides both facts: Software
    // does not try even with a GPU, and Accelerated tries even without one.
    const Case cases[] = {
        {RendererMode::Auto, true, false, true},
        {RendererMode::Auto, false, false, false},
        {RendererMode::Auto, true, true, false},
        {RendererMode::Software, true, false, false},
        {RendererMode::Accelerated, false, false, true},
        {RendererMode::Accelerated, true, true, true},
    };
    // These rows have no label, so the message is put together from the inputs.
    for (const Case& c : cases)
        EXPECT_EQ(platform::WorthTryingAccelerated(c.mode, c.gpu, c.forcedSoftware), c.tries)
            << platform::RendererModeName(c.mode) << " gpu " << c.gpu << " forced "
            << c.forcedSoftware;
}

}  // namespace
