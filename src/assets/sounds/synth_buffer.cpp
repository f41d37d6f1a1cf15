#include "assets/sounds/synth_buffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/sounds/synth_dsp.h"
#include "platform/app/debug.h"
#include "platform/audio/audio_clip.h"

namespace assets::synth {

SynthBuffer::SynthBuffer(int64_t frames, bool loop)
    : left_(static_cast<size_t>(frames), 0.0f), right_(static_cast<size_t>(frames), 0.0f), loop_(loop) {
    DASH_ASSERT(frames > 0, "a sound needs at least one frame");
}

SynthBuffer SynthBuffer::Seconds(double seconds, bool loop) { return SynthBuffer(FrameAt(seconds), loop); }

int64_t SynthBuffer::FrameAt(double seconds) { return static_cast<int64_t>(std::llround(seconds * kRate)); }

void SynthBuffer::Clear() {
    std::fill(left_.begin(), left_.begin() + extent_, 0.0f);
    std::fill(right_.begin(), right_.begin() + extent_, 0.0f);
    extent_ = 0;
}

void SynthBuffer::AddSpan(int64_t frame, const float* left, const float* right, int64_t n, float gain) {
    while (n > 0 && frame >= 0) {
        if (frame >= frames()) {
            if (!loop_) return;
            frame %= frames();
        }
        const int64_t run = std::min(n, frames() - frame);
        float* l = left_.data() + frame;
        float* r = right_.data() + frame;
        for (int64_t i = 0; i < run; ++i) {
            l[i] += left[i] * gain;
            r[i] += right[i] * gain;
        }
        extent_ = std::max(extent_, frame + run);
        frame += run;
        left += run;
        right += run;
        n -= run;
    }
}

void SynthBuffer::Mix(const SynthBuffer& other, float gain) {
    DASH_ASSERT(other.frames() == frames(), "mixed buffers must have the same length");
    extent_ = std::max(extent_, other.extent_);
    for (size_t i = 0; i < left_.size(); ++i) {
        left_[i] += other.left_[i] * gain;
        right_[i] += other.right_[i] * gain;
    }
}

namespace {

void RemoveMean(std::vector<float>& v) {
    double sum = 0;
    for (float x : v) sum += x;
    const float mean = static_cast<float>(sum / static_cast<double>(v.size()));
    for (float& x : v) x -= mean;
}

// First-order DC blocker (corner near 5 Hz), then a 10 ms fade to silence.
void BlockDcAndFade(std::vector<float>& v) {
    const float r = 0.9993f;
    float prevIn = 0, prevOut = 0;
    for (float& x : v) {
        const float out = x - prevIn + r * prevOut;
        prevIn = x;
        prevOut = out;
        x = out;
    }
    const size_t fade = std::min(v.size(), static_cast<size_t>(kRate * 0.010));
    for (size_t i = 0; i < fade; ++i) v[v.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

}  // namespace

std::shared_ptr<platform::AudioClip> SynthBuffer::ToClip(std::string name, int channels, float peak) const {
    std::vector<std::vector<float>> parts;
    if (channels == 1) {
        std::vector<float> mono(left_.size());
        for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (left_[i] + right_[i]);
        parts.push_back(std::move(mono));
    } else {
        parts.push_back(left_);
        parts.push_back(right_);
    }
    float maxAbs = 0;
    for (auto& part : parts) {
        if (loop_) RemoveMean(part);
        else BlockDcAndFade(part);
        for (float x : part) maxAbs = std::max(maxAbs, std::fabs(x));
    }
    const float scale = maxAbs > 0 ? peak / maxAbs : 0.0f;
    std::vector<int16_t> samples(left_.size() * parts.size());
    for (size_t c = 0; c < parts.size(); ++c) {
        for (size_t i = 0; i < left_.size(); ++i) {
            const float v = std::clamp(parts[c][i] * scale, -1.0f, 1.0f) * 32767.0f;
            samples[i * parts.size() + c] = static_cast<int16_t>(v + (v >= 0 ? 0.5f : -0.5f));
        }
    }
    return std::make_shared<platform::AudioClip>(std::move(name), channels, std::move(samples));
}

PanGains Pan(float pan) {
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

}  // namespace assets::synth
