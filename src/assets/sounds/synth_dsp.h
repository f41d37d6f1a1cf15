#pragma once
// The small signal-processing parts our sounds are built from: a table sine, band-limited saw
// and pulse corrections, a state-variable filter, a one-pole filter and a seeded noise source.
// All of it is deterministic: the same code gives the same samples on every run and machine
// (no time- or address-based seeds).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace assets::synth {

inline constexpr double kRate = 44100.0;
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

inline double MidiToHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }

// sin(2 pi x) for a phase x in [0, 1), from a 4096-point table with linear interpolation
// (about -100 dB error, several times faster than std::sin in the inner loops).
class SineTable {
public:
    static float At(double phase) {
        static const SineTable table;
        const double pos = phase * kSize;
        const int i = static_cast<int>(pos);
        const float frac = static_cast<float>(pos - i);
        const float a = table.values_[static_cast<size_t>(i & (kSize - 1))];
        const float b = table.values_[static_cast<size_t>((i + 1) & (kSize - 1))];
        return a + (b - a) * frac;
    }

private:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i < kSize; ++i) values_[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }
    std::array<float, kSize> values_{};
};

inline double Wrap01(double phase) { return phase - std::floor(phase); }

// The polyBLEP step correction: subtracted at a saw's reset, it removes most of the aliasing.
inline float PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

inline float Saw(double phase, double dt) { return static_cast<float>(2.0 * phase - 1.0) - PolyBlep(phase, dt); }

inline float Pulse(double phase, double dt, double width = 0.5) {
    float v = phase < width ? 1.0f : -1.0f;
    v += PolyBlep(phase, dt);
    v -= PolyBlep(Wrap01(phase + 1.0 - width), dt);
    return v;
}

// Trapezoidal state-variable filter (low, band and high outputs from one state).
class Svf {
public:
    void Set(double cutoffHz, double q) {
        const double g = std::tan(std::numbers::pi * std::min(cutoffHz, kRate * 0.45) / kRate);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    void Process(float in) {
        const double v3 = in - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        low_ = static_cast<float>(v2);
        band_ = static_cast<float>(v1);
        high_ = static_cast<float>(in - k_ * v1 - v2);
    }
    float low() const { return low_; }
    float band() const { return band_; }
    float high() const { return high_; }

private:
    double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
    float low_ = 0, band_ = 0, high_ = 0;
};

class OnePole {
public:
    void Set(double cutoffHz) { a_ = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / kRate)); }
    float Low(float in) { return y_ += a_ * (in - y_); }
    float High(float in) { return in - Low(in); }

private:
    float a_ = 1, y_ = 0;
};

// xorshift32: white noise in [-1, 1] from a fixed seed.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) * (2.0f / 4294967295.0f) - 1.0f;
    }

private:
    uint32_t state_;
};

}  // namespace assets::synth
