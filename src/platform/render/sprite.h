#pragma once
// A 2D picture as an asset: a texture shown whole, with its size in world units given by
// pixelsPerUnit and the point it hangs from (pivot, 0..1 from the bottom-left).

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/render/texture.h"
#include "platform/resources/asset.h"

namespace platform::render {

struct SpriteDef {
    std::string name;
    std::shared_ptr<const Texture> texture;
    float pixelsPerUnit = 100;
    glm::vec2 pivot{0.5f, 0.5f};
};

class Sprite : public Asset {
  public:
    explicit Sprite(SpriteDef def) : def_(std::move(def)) {}

    const std::string& name() const { return def_.name; }
    const std::shared_ptr<const Texture>& texture() const { return def_.texture; }
    float pixelsPerUnit() const { return def_.pixelsPerUnit; }
    const glm::vec2& pivot() const { return def_.pivot; }
    // World units; zero without a texture.
    glm::vec2 size() const;

  private:
    SpriteDef def_;
};

}  // namespace platform::render
