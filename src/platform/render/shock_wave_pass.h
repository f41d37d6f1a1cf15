#pragma once
// The "Custom/ShockWave" image distortion: a ring of radius "_Radius" (viewport units, measured
// along x) around ("_CenterX", "_CenterY") (viewport coordinates, y up) where the image bulges
// outward, as if pushed by a blast. "_Amplitude" is the strength: at 1 the ring shifts pixels by
// up to a twentieth of the image width, at 0 nothing changes. "_ScreenRatio" (height ÷ width)
// keeps the ring round on a non-square image. Pixels farther than the ring's half width from
// the ring are left exactly as they were.

#include <memory>

#include "platform/render/material.h"
#include "platform/render/post_process_pass.h"

namespace platform::render {

class ShockWavePass : public PostProcessPass {
  public:
    static constexpr float kRingHalfWidth = 0.08f;  // viewport units
    static constexpr float kMaxShift = 0.05f;       // viewport units at amplitude 1

    explicit ShockWavePass(std::shared_ptr<const Material> material);
    void Apply(Image& image) override;

  private:
    std::shared_ptr<const Material> material_;
    Image source_;  // a copy of the input, sampled while the output is written
};

}  // namespace platform::render
