#include "asset_env.h"

#include "platform/render/software_canvas.h"

namespace asset_test {

platform::render::Image AssetTest::Render(const std::string& shotName) {
    platform::render::SoftwareCanvas canvas(platform::Screen::width(), platform::Screen::height());
    EXPECT_TRUE(canvas.IsValid());
    platform::FrameRenderer::Draw(*world, canvas.renderer(), platform::Screen::width(), platform::Screen::height());
    // The frame renderer keeps a renderer per SDL renderer; this canvas goes now.
    platform::FrameRenderer::Release();
    if (const char* dir = std::getenv("DASHLINE_SHOTS"); dir != nullptr && *dir != 0) {
        std::filesystem::create_directories(dir);
        canvas.SavePng(std::filesystem::path(dir) / (shotName + ".png"));
    }
    return canvas.Capture();
}

}  // namespace asset_test
