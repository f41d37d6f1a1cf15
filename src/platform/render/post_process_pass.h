#pragma once
// A pass over a camera's finished image: the renderer reads the viewport's pixels back, runs the
// camera's passes in order on them, and writes the result back before the next camera draws.

#include <memory>

#include "platform/render/image.h"

namespace platform::render {

class Material;

class PostProcessPass {
  public:
    virtual ~PostProcessPass() = default;
    // Changes `image` in place. Its rows run from the top of the viewport.
    virtual void Apply(Image& image) = 0;

    // The pass that draws a post-process material ("Custom/ShockWave"), reading its parameters at
    // every Apply; null (and one warning) for a material whose shader is not a post-process.
    static std::unique_ptr<PostProcessPass> ForMaterial(std::shared_ptr<const Material> material);
};

}  // namespace platform::render
