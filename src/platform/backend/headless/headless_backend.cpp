#include "platform/backend/headless/headless_backend.h"

#include "platform/app/debug.h"
#include "platform/input/input.h"
#include "platform/render/frame_renderer.h"

namespace platform {

bool HeadlessBackend::PollInput(World&) {
    Input::BeginFrame();
    if (script_) script_();
    return true;
}

bool HeadlessBackend::Screenshot(World& world, const std::filesystem::path& file) {
    return FrameRenderer::RenderToPng(world, file);
}

}  // namespace platform
