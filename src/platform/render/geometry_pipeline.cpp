/*
 * Turns a camera's meshes and world quads into a sorted list of coloured screen triangles for SDL.
 * Build resolves each item's material into a Surface; AddSurface moves it to view space, culls and
 * lights its triangles, and hands them to EmitClipped, by way of EmitTiled when textured.
 * EmitClipped cuts them to the view and appends the result to triangles_, which Build sorts at the
 * end. The view, projection and lighting members set at the start of Build are read by the later
 * steps, so they must be in place before the first surface.
 */
#include "platform/render/geometry_pipeline.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/debug.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace platform::render {

// One mesh or quad with its material already resolved. The spans only view the caller's arrays,
// which must live until AddSurface returns. Empty normals, colours or uvs are allowed and mean
// face normals, white and (0, 0). The defaults are what an item without a material is drawn with.
struct GeometryPipeline::Surface {
    std::span<const glm::vec3> positions;
    std::span<const glm::vec3> normals;
    std::span<const glm::vec4> colors;
    std::span<const glm::vec2> uvs;
    std::span<const uint32_t> indices;
    glm::mat4 world{1};

    ShaderKind kind = ShaderKind::LitVertexColor;
    glm::vec4 tint{1}, color2{1}, rimColor{0, 0, 0, 1};
    float alpha = 1, rimPower = 0, fade = 0;
    const Texture* texture = nullptr;
    glm::vec4 textureST{1, 1, 0, 0};  // "_MainTex_ST": uv × (x, y) + (z, w)
    bool doubleSided = false;
    int queue = 2000;
};

namespace {

// At 2, an 800-pixel-wide viewport keeps x from -400 to 1200. Triangles that only just cross the
// edge need no cutting, yet coordinates stay bounded.
constexpr float kGuardBand = 2.0f;  // clip-space multiple of the view kept before SDL clips
constexpr int kPlaneCount = 6;

struct ClipVertex {
    glm::vec4 clip;
    glm::vec4 color;
    glm::vec2 uv;
};

// Zero or more means inside. The value is linear in the clip position, so the ratio of two
// distances gives the point where an edge crosses the plane.
float PlaneDistance(const glm::vec4& c, int plane) {
    switch (plane) {
        case 0:
            return c.z;  // near
        case 1:
            return c.w - c.z;  // far
        case 2:
            return kGuardBand * c.w - c.x;
        case 3:
            return kGuardBand * c.w + c.x;
        case 4:
            return kGuardBand * c.w - c.y;
        default:
            return kGuardBand * c.w + c.y;
    }
}

// Bit p is set when the vertex is outside plane p; outside planes 0 and 2 gives 5.
int Outcode(const glm::vec4& c) {
    int code = 0;
    for (int p = 0; p < kPlaneCount; ++p) {
        if (PlaneDistance(c, p) < 0) code |= 1 << p;
    }
    return code;
}

// Works on clip coordinates before the division by w, where colour and uv still vary linearly
// along an edge.
ClipVertex Mix(const ClipVertex& a, const ClipVertex& b, float t) {
    return {a.clip + (b.clip - a.clip) * t, a.color + (b.color - a.color) * t,
            a.uv + (b.uv - a.uv) * t};
}

// Sutherland-Hodgman against every plane a vertex is outside of; returns the vertex count.
int ClipPolygon(ClipVertex* poly, int count, int planes) {
    // Cutting a convex polygon by a plane adds at most one vertex, so a triangle reaches 3 + 6 = 9
    // at most.
    ClipVertex scratch[12];
    for (int p = 0; p < kPlaneCount && count > 0; ++p) {
        if ((planes & (1 << p)) == 0) continue;
        int out = 0;
        for (int i = 0; i < count; ++i) {
            const ClipVertex& a = poly[i];
            const ClipVertex& b = poly[(i + 1) % count];
            const float da = PlaneDistance(a.clip, p), db = PlaneDistance(b.clip, p);
            if (da >= 0) scratch[out++] = a;
            // The signs differ here, so the divisor is never 0. With da = 3 and db = -1, t is
            // 0.75.
            if ((da >= 0) != (db >= 0)) scratch[out++] = Mix(a, b, da / (da - db));
        }
        std::copy(scratch, scratch + out, poly);
        count = out;
    }
    return count;
}

SDL_Color GeometrySdlColor(const glm::vec4& c) {
    auto byte = [](float v) {
        // Lit colours may exceed 1 after light and rim are added; this is where they are limited.
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// A flat face whose corners differ only by a shade of fog (or a rounding step) is given one
// colour: SDL's software rasteriser fills single-coloured triangles several times faster than
// it interpolates, and a difference of a few 255ths across a face cannot be seen.
void EvenOut(glm::vec4 color[3]) {
    constexpr float kInvisible = 6.0f / 255.0f;
    const glm::vec4 lo = glm::min(color[0], glm::min(color[1], color[2]));
    const glm::vec4 hi = glm::max(color[0], glm::max(color[1], color[2]));
    const glm::vec4 spread = hi - lo;
    // Alpha counts too. Reds of 0.50, 0.51 and 0.52 differ by 0.02, under the limit of about
    // 0.0235, so all three become 0.51.
    if (std::max(std::max(spread.r, spread.g), std::max(spread.b, spread.a)) > kInvisible) return;
    const glm::vec4 mean = (color[0] + color[1] + color[2]) / 3.0f;
    color[0] = color[1] = color[2] = mean;
}

}  // namespace

// The returned span views triangles_, so it holds only until the next Build on this pipeline. An
// empty viewport returns no triangles, with the statistics already reset.
std::span<const ScreenTriangle> GeometryPipeline::Build(const CameraFrame& frame,
                                                        const SceneLighting& lighting) {
    triangles_.clear();
    stats_ = {};
    sequence_ = 0;
    const CameraState& cam = frame.camera;
    view_ = cam.WorldToCamera();
    projection_ = cam.Projection();
    orthographic_ = cam.orthographic;
    lighting_ = &lighting;
    const PixelRect px = cam.PixelViewport();
    targetHeight_ = static_cast<float>(cam.targetSize.y);
    // Stored with y down from the top, as SDL expects: on a 600-pixel target, a viewport at y 0
    // with height 300 starts at 300.
    pixelRect_ = {px.x, targetHeight_ - px.y - px.height, px.width, px.height};
    // lightDirection is the way the light travels, so it is reversed. Only the rotation part of
    // the view matrix is applied, and a zero direction falls back to light from view-space up.
    const glm::vec3 toLight = -lighting.lightDirection;
    toLightView_ =
        glm::length(toLight) > 0 ? glm::normalize(glm::mat3(view_) * toLight) : glm::vec3(0, 1, 0);
    if (px.width <= 0 || px.height <= 0) return {};

    for (const RenderItem& item : frame.items) {
        // The range is tested before the shift, because shifting a 32-bit value by 32 or more is
        // undefined.
        const bool onLayer =
            item.layer >= 0 && item.layer < 32 && (cam.cullingMask & (1u << item.layer)) != 0;
        if (item.mesh == nullptr || !onLayer) {
            ++stats_.itemsSkipped;
            continue;
        }
        Surface s;
        const Material* m = item.material;
        if (m != nullptr) {
            const Shader* shader = m->shader();
            if (shader == nullptr) {
                // insert reports whether the pointer is new, so a material is warned about once
                // rather than on each frame. Meshes share the same set below.
                if (reported_.insert(m).second) {
                    Debug::LogWarning("render: unknown shader '" + m->shaderName() +
                                      "', drawn as Unlit/VertexColor");
                }
                s.kind = ShaderKind::UnlitVertexColor;
            } else if (!shader->surface) {
                ++stats_.itemsSkipped;
                continue;
            } else {
                s.kind = shader->kind;
            }
            s.tint = m->GetColor("_Color", glm::vec4(1));
            s.color2 = m->GetColor("_Color2", glm::vec4(1));
            s.alpha = m->GetFloat("_Alpha", s.kind == ShaderKind::Ghost ? 0.6f : 1.0f);
            s.fade = std::clamp(m->GetFloat("_Fade", 0), 0.0f, 1.0f);
            s.rimColor = m->GetColor("_RimColor", glm::vec4(0, 0, 0, 1));
            s.rimPower = m->GetFloat("_RimPower", 0);
            // Other kinds leave the texture null, which sends their triangles past EmitTiled.
            if (s.kind == ShaderKind::UnlitTexture || s.kind == ShaderKind::UiDefault ||
                s.kind == ShaderKind::LitVertexColor) {
                s.texture = m->GetTexture("_MainTex").get();
                s.textureST = m->GetColor("_MainTex_ST", glm::vec4(1, 1, 0, 0));
            }
            s.doubleSided = m->doubleSided;
            s.queue = m->renderQueue;
        }
        const Mesh& mesh = *item.mesh;
        // AddSurface uses the indices without bounds checks, so inconsistent arrays have to be
        // stopped here.
        if (!mesh.IsValid()) {
            if (reported_.insert(&mesh).second) {
                Debug::LogError("render: mesh with inconsistent arrays skipped (" +
                                std::to_string(mesh.VertexCount()) + " vertices, " +
                                std::to_string(mesh.indices.size()) + " indices)");
            }
            ++stats_.itemsSkipped;
            continue;
        }
        s.positions = mesh.positions;
        s.normals = mesh.normals;
        s.colors = mesh.colors;
        s.uvs = mesh.uvs;
        s.indices = mesh.indices;
        s.world = item.world;
        ++stats_.itemsDrawn;
        AddSurface(s);
    }

    for (const WorldQuad& q : frame.quads) {
        if (q.layer < 0 || q.layer >= 32 || (cam.cullingMask & (1u << q.layer)) == 0) continue;
        // Matches corners given as bottom-left, top-left, top-right, bottom-right.
        static constexpr glm::vec2 kUv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr uint32_t kIndices[6] = {0, 1, 2, 0, 2, 3};
        const glm::vec4 colors[4] = {q.color, q.color, q.color, q.color};
        Surface s;
        s.positions = std::span<const glm::vec3>(q.corners, 4);
        // This views the local array above, which is enough because AddSurface finishes within the
        // same iteration.
        s.colors = colors;
        s.uvs = kUv;
        s.indices = kIndices;
        s.kind = q.texture ? ShaderKind::UnlitTexture : ShaderKind::UnlitVertexColor;
        s.texture = q.texture;
        // A quad shows from both sides, whatever its winding. It keeps the default queue, and its
        // corners need no world matrix.
        s.doubleSided = true;
        AddSurface(s);
    }

    // Painter's order: lower queues first, then far before near, so nearer triangles cover farther
    // ones. std::sort is not stable, so sequence settles ties and keeps equal depths from swapping
    // between frames.
    std::sort(triangles_.begin(), triangles_.end(),
              [](const ScreenTriangle& a, const ScreenTriangle& b) {
                  if (a.queue != b.queue) return a.queue < b.queue;
                  if (a.depth != b.depth) return a.depth > b.depth;
                  return a.sequence < b.sequence;
              });
    stats_.trianglesOut = static_cast<int>(triangles_.size());
    return triangles_;
}

void GeometryPipeline::AddSurface(const Surface& s) {
    const glm::mat4 modelView = view_ * s.world;
    viewPositions_.resize(s.positions.size());
    for (size_t i = 0; i < s.positions.size(); ++i) {
        viewPositions_[i] = glm::vec3(modelView * glm::vec4(s.positions[i], 1));
    }
    const bool smooth = !s.normals.empty();
    // The inverse transpose keeps normals perpendicular under uneven scaling. With x doubled, a
    // slope along (1, -1) becomes (2, -1) and its normal (1, 1) becomes (0.5, 1), still at right
    // angles.
    const glm::mat3 normalMatrix =
        glm::mat3(view_) * glm::transpose(glm::inverse(glm::mat3(s.world)));
    const bool lit = s.kind == ShaderKind::LitVertexColor || s.kind == ShaderKind::Ghost;
    const SceneLighting& L = *lighting_;
    // Fade moves the colour from tint to color2, while the alpha below shrinks by 1 - fade, so a
    // ghost at fade 1 is gone.
    const glm::vec4 ghostColor = s.tint + (s.color2 - s.tint) * s.fade;

    for (size_t t = 0; t + 2 < s.indices.size(); t += 3) {
        ++stats_.trianglesIn;
        const uint32_t idx[3] = {s.indices[t], s.indices[t + 1], s.indices[t + 2]};
        const glm::vec3 p[3] = {viewPositions_[idx[0]], viewPositions_[idx[1]],
                                viewPositions_[idx[2]]};
        glm::vec3 faceNormal = glm::cross(p[1] - p[0], p[2] - p[0]);
        const float len = glm::length(faceNormal);
        // Written as a negation so that a NaN length is culled along with a zero-area triangle.
        if (!(len > 0)) {
            ++stats_.trianglesCulled;
            continue;
        }
        faceNormal /= len;
        // Facing: the camera looks from the origin (perspective) or along +z (orthographic).
        const float facing = orthographic_ ? faceNormal.z : glm::dot(faceNormal, p[0]);
        // Corners running clockwise as seen by the camera face it: (0,0,1), (0,1,1), (1,1,1) give
        // the normal (0,0,-1), and facing is -1. Edge-on faces count as back.
        const bool back = facing >= 0;
        if (back && !s.doubleSided) {
            ++stats_.trianglesCulled;
            continue;
        }
        const float side = back ? -1.0f : 1.0f;  // the seen side of a double-sided face

        glm::vec4 clip[3], color[3];
        glm::vec2 uv[3];
        float depth = p[0].z;
        for (int k = 0; k < 3; ++k) {
            const uint32_t i = idx[k];
            // The farthest corner decides the sorting depth: corners at 4, 5 and 9 sort as 9.
            depth = std::max(depth, p[k].z);
            clip[k] = projection_ * glm::vec4(p[k], 1);
            uv[k] = s.uvs.empty() ? glm::vec2(0) : s.uvs[i];
            // Scale, then offset: an ST of (2, 1, 0.5, 0) maps u 0..1 to 0.5..2.5, which EmitTiled
            // then splits.
            if (s.texture != nullptr)
                uv[k] = uv[k] * glm::vec2(s.textureST) + glm::vec2(s.textureST.z, s.textureST.w);
            const glm::vec4 vertex = s.colors.empty() ? glm::vec4(1) : s.colors[i];
            glm::vec4 c;
            if (lit) {
                glm::vec3 n = smooth ? normalMatrix * s.normals[i] : faceNormal;
                const float nl = glm::length(n);
                // A zero-length vertex normal falls back to the face normal. The side factor turns
                // it towards the viewer, so the back of a double-sided face is lit as seen.
                n = (nl > 0 ? n / nl : faceNormal) * side;
                const float sun = std::max(0.0f, glm::dot(n, toLightView_));
                if (s.kind == ShaderKind::Ghost) {
                    // Ghosts ignore vertex colours and keep at least three quarters of their
                    // brightness when turned from the light.
                    c = glm::vec4(glm::vec3(ghostColor) * (0.75f + 0.25f * sun),
                                  s.alpha * (1 - s.fade) * ghostColor.a);
                } else {
                    c = vertex * s.tint;
                    glm::vec3 rgb = glm::vec3(c) * (L.ambientColor + L.lightColor * sun);
                    if (s.rimPower > 0) {
                        const glm::vec3 toEye =
                            orthographic_ ? glm::vec3(0, 0, -1) : -glm::normalize(p[k]);
                        // 0 where the surface faces the eye and 1 at the outline, so the rim adds
                        // 0.4 to 1.0 of its colour times rimPower.
                        const float edge = 1 - std::max(0.0f, glm::dot(n, toEye));
                        rgb += glm::vec3(s.rimColor) * s.rimPower * (0.4f + 0.6f * edge * edge);
                    }
                    c = glm::vec4(rgb, c.a * s.alpha);
                }
            } else {
                c = vertex * s.tint;
                c.a *= s.alpha;
            }
            // Requiring end beyond start avoids dividing by zero. Fog follows view depth: from 10
            // to 50, a corner at 30 is half fogged. Alpha is left alone.
            if (L.fog && L.fogEnd > L.fogStart) {
                const float f =
                    std::clamp((p[k].z - L.fogStart) / (L.fogEnd - L.fogStart), 0.0f, 1.0f);
                c = glm::vec4(glm::vec3(c) + (L.fogColor - glm::vec3(c)) * f, c.a);
            }
            color[k] = c;
        }
        // Below half a step each alpha would round to byte 0. One corner above that keeps the
        // triangle, as the fade across it can show.
        if (color[0].a * 255 < 0.5f && color[1].a * 255 < 0.5f && color[2].a * 255 < 0.5f) {
            ++stats_.trianglesClipped;
            continue;
        }
        // Done before any splitting, so the pieces of an evened face share one colour.
        EvenOut(color);
        if (s.texture != nullptr) {
            EmitTiled(s, clip, color, uv, depth);
        } else {
            EmitClipped(s, clip, color, uv, depth);
        }
    }
}

void GeometryPipeline::EmitTiled(const Surface& s, const glm::vec4 clip[3],
                                 const glm::vec4 color[3], const glm::vec2 uv[3], float depth) {
    // SDL clamps texture coordinates to the texture, so a repeating texture (a scaled or
    // scrolled one) is drawn as one piece per copy of the texture it covers, each piece with
    // coordinates brought back into 0..1.
    constexpr float kSlack = 1e-4f;
    const glm::vec2 lo = glm::min(uv[0], glm::min(uv[1], uv[2]));
    const glm::vec2 hi = glm::max(uv[0], glm::max(uv[1], uv[2]));
    // Converting a NaN or infinite value to int is undefined, so such coordinates stop here.
    if (!std::isfinite(lo.x + lo.y + hi.x + hi.y)) {
        ++stats_.trianglesClipped;
        return;
    }
    // The slack keeps rounding from opening an extra tile: a u of 1.00005 still ends at tile 1. A
    // range of 0.5 to 2.5 gives u0 = 0 and u1 = 3.
    const int u0 = static_cast<int>(std::floor(lo.x + kSlack)),
              u1 = static_cast<int>(std::ceil(hi.x - kSlack));
    const int v0 = static_cast<int>(std::floor(lo.y + kSlack)),
              v1 = static_cast<int>(std::ceil(hi.y - kSlack));
    // The triangle fits in one copy, perhaps not the first: u from 3.2 to 3.9 is shifted by 3 to
    // 0.2..0.9.
    if (u1 - u0 <= 1 && v1 - v0 <= 1) {
        const glm::vec2 shift(static_cast<float>(u0), static_cast<float>(v0));
        const glm::vec2 local[3] = {uv[0] - shift, uv[1] - shift, uv[2] - shift};
        EmitClipped(s, clip, color, local, depth);
        return;
    }
    // A texture repeated more often than this across one triangle is drawn stretched instead
    // of split into ever more pieces.
    constexpr int kMaxTiles = 64;
    // 8 by 8 copies are still split; 9 by 8 are not.
    if ((u1 - u0) * (v1 - v0) > kMaxTiles) {
        EmitClipped(s, clip, color, uv, depth);
        return;
    }
    for (int tu = u0; tu < u1; ++tu) {
        for (int tv = v0; tv < v1; ++tv) {
            // Each tile starts again from the whole triangle. Four cuts add at most four vertices,
            // so 7 of the 8 places can be used.
            ClipVertex poly[8] = {
                {clip[0], color[0], uv[0]}, {clip[1], color[1], uv[1]}, {clip[2], color[2], uv[2]}};
            int count = 3;
            // Keep the part with tu <= u <= tu + 1 and tv <= v <= tv + 1.
            for (int edge = 0; edge < 4 && count > 0; ++edge) {
                // Same sign rule as PlaneDistance: zero or more is inside, so the cutting below
                // works like ClipPolygon.
                auto inside = [&](const ClipVertex& c) {
                    switch (edge) {
                        case 0:
                            return c.uv.x - static_cast<float>(tu);
                        case 1:
                            return static_cast<float>(tu + 1) - c.uv.x;
                        case 2:
                            return c.uv.y - static_cast<float>(tv);
                        default:
                            return static_cast<float>(tv + 1) - c.uv.y;
                    }
                };
                ClipVertex next[8];
                int out = 0;
                for (int i = 0; i < count; ++i) {
                    const ClipVertex& a = poly[i];
                    const ClipVertex& b = poly[(i + 1) % count];
                    const float da = inside(a), db = inside(b);
                    if (da >= 0) next[out++] = a;
                    if ((da >= 0) != (db >= 0)) next[out++] = Mix(a, b, da / (da - db));
                }
                std::copy(next, next + out, poly);
                count = out;
            }
            if (count < 3) continue;
            const glm::vec2 shift(static_cast<float>(tu), static_cast<float>(tv));
            // The clamp removes what rounding in the cuts leaves just outside 0..1.
            for (int i = 0; i < count; ++i)
                poly[i].uv = glm::clamp(poly[i].uv - shift, glm::vec2(0), glm::vec2(1));
            for (int i = 1; i + 1 < count; ++i) {
                const glm::vec4 c[3] = {poly[0].clip, poly[i].clip, poly[i + 1].clip};
                const glm::vec4 col[3] = {poly[0].color, poly[i].color, poly[i + 1].color};
                const glm::vec2 t[3] = {poly[0].uv, poly[i].uv, poly[i + 1].uv};
                // Pieces pass on the whole triangle's depth, so they sort as that triangle would.
                EmitClipped(s, c, col, t, depth);
            }
        }
    }
}

void GeometryPipeline::EmitClipped(const Surface& s, const glm::vec4 clip[3],
                                   const glm::vec4 color[3], const glm::vec2 uv[3], float depth) {
    // A broken transform (NaN or infinite) would hand SDL coordinates it cannot rasterise.
    for (int k = 0; k < 3; ++k) {
        // One sum tests all four, since a NaN or infinite part makes the sum non-finite.
        if (!std::isfinite(clip[k].x + clip[k].y + clip[k].z + clip[k].w)) {
            ++stats_.trianglesClipped;
            return;
        }
    }
    const int c0 = Outcode(clip[0]), c1 = Outcode(clip[1]), c2 = Outcode(clip[2]);
    // A bit common to all three codes means the whole triangle lies outside one plane, so nothing
    // of it can show.
    if ((c0 & c1 & c2) != 0) {
        ++stats_.trianglesClipped;
        return;
    }
    ClipVertex poly[12] = {
        {clip[0], color[0], uv[0]}, {clip[1], color[1], uv[1]}, {clip[2], color[2], uv[2]}};
    // Only planes that some corner is outside of are cut; with no bits set the triangle passes
    // unchanged.
    const int count = ClipPolygon(poly, 3, c0 | c1 | c2);
    if (count < 3) {
        ++stats_.trianglesClipped;
        return;
    }
    SDL_Vertex sv[12];
    // Textured triangles are marked blended even with opaque vertex colours; untextured ones only
    // when some vertex alpha is below 255.
    bool translucent = s.texture != nullptr;
    for (int i = 0; i < count; ++i) {
        const glm::vec4& c = poly[i].clip;
        const float w = c.w != 0 ? c.w : 1e-6f;
        const float nx = c.x / w, ny = c.y / w;
        // Clip y points up and pixels run down, hence the minus: in a 600-pixel-high viewport at
        // the top, ny = 0.5 lands at 150.
        sv[i].position = {pixelRect_.x + (nx * 0.5f + 0.5f) * pixelRect_.z,
                          pixelRect_.y + (0.5f - ny * 0.5f) * pixelRect_.w};
        sv[i].color = GeometrySdlColor(poly[i].color);
        // v is flipped because SDL puts texture row 0 at the top, while v = 0 is the bottom here.
        sv[i].tex_coord = {poly[i].uv.x, 1 - poly[i].uv.y};
        translucent = translucent || sv[i].color.a < 255;
    }
    // The clipped polygon is convex, so a fan from its first vertex covers it: 5 vertices give 3
    // triangles.
    for (int i = 1; i + 1 < count; ++i) {
        ScreenTriangle& t = triangles_.emplace_back();
        t.v[0] = sv[0];
        t.v[1] = sv[i];
        t.v[2] = sv[i + 1];
        t.texture = s.texture;
        t.depth = depth;
        t.sequence = sequence_++;
        t.queue = s.queue;
        t.blended = translucent;
    }
}

}  // namespace platform::render
