#pragma once
// No window: fixed frames (1/60 s unless told otherwise), input only from what a test or an
// autoplay script feeds into platform::Input, screenshots through SDL's software renderer.

#include <functional>

#include "platform/app/backend.h"

namespace platform {

class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(double frameSec = 1.0 / 60.0) : frameSec_(frameSec) {}

    // Called at the start of each frame's input poll, after Input was reset (scripted input).
    void SetInputScript(std::function<void()> script) { script_ = std::move(script); }

    bool PollInput(World& world) override;
    double FrameDeltaSec() override { return frameSec_; }
    void Render(World&) override {}
    void Pace() override {}
    bool Screenshot(World& world, const std::filesystem::path& file) override;

  private:
    double frameSec_;
    std::function<void()> script_;
};

}  // namespace platform
