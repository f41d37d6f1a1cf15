#pragma once
// A material: a shader name plus named float, colour and texture parameters ("_Color",
// "_Alpha", "_MainTex", ...). shader.h lists what each built-in shader reads. Materials are plain
// values: copying one gives an independent instance (a ghost's own fade, a wave's own radius).

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/resources/asset.h"

namespace platform::render {

class Material : public Asset {
  public:
    Material() = default;
    explicit Material(std::string shaderName);

    const std::string& shaderName() const { return shaderName_; }
    void SetShader(std::string shaderName);
    // The built-in shader of that name, or null when there is none.
    const Shader* shader() const { return shader_; }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0) const;
    bool HasFloat(std::string_view name) const;

    // Colours are RGBA in 0..1.
    void SetColor(std::string_view name, const glm::vec4& value);
    glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(1)) const;
    bool HasColor(std::string_view name) const;

    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    // Null when unset.
    const std::shared_ptr<Texture>& GetTexture(std::string_view name) const;

    // Draw both sides of each triangle.
    bool doubleSided = false;
    // Lower queues are drawn first whatever their depth (background 1000, geometry 2000,
    // overlays 3000); within a queue, back to front.
    int renderQueue = 2000;

  private:
    std::string shaderName_;
    const Shader* shader_ = nullptr;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, glm::vec4, std::less<>> colors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace platform::render
