#pragma once
// The built-in shaders: a name a material carries, and how the renderer interprets that
// material. Unknown names are reported once and drawn like "Unlit/VertexColor".
//
// What each reads from its material (defaults in brackets):
// - "Unlit/VertexColor": vertex colour × "_Color" [white]; alpha × "_Alpha" [1].
// - "Lit/VertexColor": vertex colour × "_Color" [white] × (ambient + sun × facing), facing from
//   the vertex normals or, without them, the face; plus "_RimColor" [black] × "_RimPower" [0],
//   strongest where the surface turns away from the camera (the hit flash); alpha × "_Alpha" [1];
//   × "_MainTex" when one is set (none: untextured).
// - "Custom/Ghost": a translucent silhouette for the dash trail: colour runs from "_Color" to
//   "_Color2" [white] as "_Fade" [0] goes from 0 to 1, lightly shaded; alpha is "_Alpha" [0.6]
//   × (1 − "_Fade") × the colour's alpha; vertex colours are ignored. Fully gone at "_Fade" 1.
// - "Unlit/Texture": "_MainTex" [white] × vertex colour × "_Color" [white]; alpha × "_Alpha" [1].
// - "UI/Default": the same as "Unlit/Texture"; the overlays' and fades' shader.
// - "Sky/Gradient": not a surface: the camera's background. "_Color" [sky blue] at the top of the
//   viewport blending to "_Color2" [pale] at the height "_Horizon" [0] (viewport units), and
//   "_Color2" below it. Items with this shader are skipped.
// - "Custom/ShockWave": not a surface: a post-process pass (shock_wave_pass.h) that reads
//   "_Radius", "_Amplitude", "_CenterX", "_CenterY" and "_ScreenRatio". Items are skipped.
// Every surface shader takes distance fog when the scene's lighting turns it on. A textured one
// reads its coordinates as uv × ("_MainTex_ST".x, .y) + (.z, .w) [1, 1, 0, 0] (scale, then
// offset) and repeats the texture outside 0..1.

#include <span>
#include <string_view>

namespace platform::render {

enum class ShaderKind {
    UnlitVertexColor,
    LitVertexColor,
    Ghost,
    UnlitTexture,
    UiDefault,
    SkyGradient,
    ShockWave,
};

class Shader {
  public:
    // Null for a name that is not built in.
    static const Shader* Find(std::string_view name);
    static std::span<const Shader> All();

    std::string_view name;
    ShaderKind kind;
    bool surface;  // drawn on meshes (false: background or post-process only)
};

}  // namespace platform::render
