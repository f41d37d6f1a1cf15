/*
 * Distorts an image in place by working backwards: for the pixels in the ring's bounding box,
 * Apply computes where in the picture the colour should come from and fetches it there with
 * Sample. It reads from source_, copied before the first write, so a pixel already moved is never
 * sampled again. The material's values are read anew on each call.
 */
#include "platform/render/shock_wave_pass.h"

#include <algorithm>
#include <cmath>

namespace platform::render {
namespace {

// Bilinear sample at pixel-centre coordinates, clamped to the edges.
glm::u8vec4 Sample(const Image& img, float x, float y) {
    const float fx = std::clamp(x, 0.0f, static_cast<float>(img.width() - 1));
    const float fy = std::clamp(y, 0.0f, static_cast<float>(img.height() - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, img.width() - 1), y1 = std::min(y0 + 1, img.height() - 1);
    const float tx = fx - x0, ty = fy - y0;
    const glm::vec4 a(img.At(x0, y0)), b(img.At(x1, y0)), c(img.At(x0, y1)), d(img.At(x1, y1));
    const glm::vec4 top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return glm::u8vec4(glm::clamp(top + (bottom - top) * ty + 0.5f, 0.0f, 255.0f));
}

}  // namespace

ShockWavePass::ShockWavePass(std::shared_ptr<const Material> material)
    : material_(std::move(material)) {}

void ShockWavePass::Apply(Image& image) {
    if (material_ == nullptr || image.empty()) return;
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    const float radius = material_->GetFloat("_Radius", 0);
    const float amplitude = material_->GetFloat("_Amplitude", 0);
    const float cx = material_->GetFloat("_CenterX", 0.5f);
    const float cy = material_->GetFloat("_CenterY", 0.5f);
    float ratio = material_->GetFloat("_ScreenRatio", h / w);
    // Written this way round so that NaN falls back too, along with zero and negative ratios;
    // ratio is a divisor below.
    if (!(ratio > 0)) ratio = h / w;
    const float outer = radius + kRingHalfWidth;
    if (amplitude == 0 || !(outer > 0) || !std::isfinite(radius + cx + cy + amplitude)) return;

    // Only the ring's bounding box can change.
    const int x0 = std::max(0, static_cast<int>(std::floor((cx - outer) * w)));
    const int x1 = std::min(image.width(), static_cast<int>(std::ceil((cx + outer) * w)));
    // Rows run down while v runs up, so the ring's upper edge gives the first row: with h 100, cy
    // 0.5, outer 0.25 and ratio 1, rows 25 to 74 are visited.
    const int y0 = std::max(0, static_cast<int>(std::floor((1 - (cy + outer / ratio)) * h)));
    const int y1 =
        std::min(image.height(), static_cast<int>(std::ceil((1 - (cy - outer / ratio)) * h)));
    if (x0 >= x1 || y0 >= y1) return;

    source_ = image;
    for (int py = y0; py < y1; ++py) {
        const float v = 1 - (py + 0.5f) / h;
        const float dy = (v - cy) * ratio;
        for (int px = x0; px < x1; ++px) {
            const float u = (px + 0.5f) / w;
            const float dx = u - cx;
            const float dist = std::sqrt(dx * dx + dy * dy);
            const float t = (dist - radius) / kRingHalfWidth;
            if (std::fabs(t) >= 1 || dist < 1e-6f) continue;
            // Is 1 on the ring's centre line and eases to 0 at both edges, so moved pixels meet
            // untouched ones without a seam; at t = 0.5 it is 0.5625.
            const float bump = (1 - t * t) * (1 - t * t);
            const float shift = amplitude * kMaxShift * bump;
            // Reading from nearer the centre pushes the picture outward across the ring.
            const float su = u - dx / dist * shift;
            // dy was scaled by ratio to measure in x units, so the shift is divided by it to get
            // back to v.
            const float sv = v - dy / dist * shift / ratio;
            image.Set(px, py, Sample(source_, su * w - 0.5f, (1 - sv) * h - 0.5f));
        }
    }
}

}  // namespace platform::render
