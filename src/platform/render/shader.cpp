/*
 * Keeps the built-in shaders in one constant table, which Find searches by exact, case-sensitive
 * name; the pointers it returns lead into that table, so they stay valid for the whole run and
 * nobody frees them.
 */
#include "platform/render/shader.h"

namespace platform::render {
namespace {

constexpr Shader kShaders[] = {
    {"Unlit/VertexColor", ShaderKind::UnlitVertexColor, true},
    {"Lit/VertexColor", ShaderKind::LitVertexColor, true},
    {"Custom/Ghost", ShaderKind::Ghost, true},
    {"Unlit/Texture", ShaderKind::UnlitTexture, true},
    {"UI/Default", ShaderKind::UiDefault, true},
    {"Sky/Gradient", ShaderKind::SkyGradient, false},
    {"Custom/ShockWave", ShaderKind::ShockWave, false},
};

}  // namespace

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& s : kShaders) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

std::span<const Shader> Shader::All() {
    return kShaders;
}

}  // namespace platform::render
