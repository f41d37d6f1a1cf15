#include "platform/backend/headless/headless_backend.h"

#include "platform/app/debug.h"
#include "platform/input/input.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/graphics.h"

namespace platform {

bool HeadlessBackend::PollInput(World&) {
    Input::BeginPoll();
    // Nothing draws the frames here, so the last frame's quads are dropped as the next one
    // begins (they stay for a screenshot taken after the last frame).
    Graphics::ClearQueuedQuads();
    if (script_) script_();
    return true;
}

bool HeadlessBackend::Screenshot(World& world, const std::filesystem::path& file) {
    return FrameRenderer::RenderToPng(world, file);
}

}  // namespace platform
