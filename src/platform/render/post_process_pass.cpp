/*
 * Picks the pass for a material by its shader's kind, not its name, and hands the material on to
 * that pass.
 */
#include "platform/render/post_process_pass.h"

#include "platform/app/debug.h"
#include "platform/render/material.h"
#include "platform/render/shock_wave_pass.h"

namespace platform::render {

std::unique_ptr<PostProcessPass> PostProcessPass::ForMaterial(
    std::shared_ptr<const Material> material) {
    // No material gives no pass and no warning; a material without a shader does reach the
    // warning.
    if (material == nullptr) return nullptr;
    const Shader* shader = material->shader();
    if (shader != nullptr && shader->kind == ShaderKind::ShockWave) {
        return std::make_unique<ShockWavePass>(std::move(material));
    }
    Debug::LogWarning("render: '" + material->shaderName() + "' is not a post-process shader");
    return nullptr;
}

}  // namespace platform::render
