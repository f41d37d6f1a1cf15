/*
 * Stores a material's parameters in three separate maps, one per value type, so one name can hold
 * a float, a colour and a texture at once. Setters go through Put, which overwrites or inserts;
 * getters never insert and return a fallback for a missing name. Changing the shader leaves the
 * parameters alone.
 */
#include "platform/render/material.h"

namespace platform::render {
namespace {

template <class Map, class Value>
void Put(Map& map, std::string_view name, Value&& value) {
    // The maps compare with std::less<>, so a string_view is looked up directly and a std::string
    // is built only for a new name.
    auto it = map.find(name);
    if (it != map.end()) {
        it->second = std::forward<Value>(value);
    } else {
        map.emplace(std::string(name), std::forward<Value>(value));
    }
}

}  // namespace

Material::Material(std::string shaderName) {
    SetShader(std::move(shaderName));
}

void Material::SetShader(std::string shaderName) {
    shaderName_ = std::move(shaderName);
    // Looks up by the member, because the parameter has just been moved from.
    shader_ = Shader::Find(shaderName_);
}

void Material::SetFloat(std::string_view name, float value) {
    Put(floats_, name, value);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : fallback;
}

bool Material::HasFloat(std::string_view name) const {
    return floats_.find(name) != floats_.end();
}

void Material::SetColor(std::string_view name, const glm::vec4& value) {
    Put(colors_, name, value);
}

glm::vec4 Material::GetColor(std::string_view name, const glm::vec4& fallback) const {
    auto it = colors_.find(name);
    return it != colors_.end() ? it->second : fallback;
}

bool Material::HasColor(std::string_view name) const {
    return colors_.find(name) != colors_.end();
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Put(textures_, name, std::move(texture));
}

const std::shared_ptr<Texture>& Material::GetTexture(std::string_view name) const {
    // The return is by reference, so a missing name needs a null pointer that outlives the call.
    static const std::shared_ptr<Texture> kNone;
    auto it = textures_.find(name);
    return it != textures_.end() ? it->second : kNone;
}

}  // namespace platform::render
