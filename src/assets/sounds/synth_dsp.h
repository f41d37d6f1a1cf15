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

inline double MidiToHz(double note) {
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

// One cycle of a waveform made of a few harmonics, read with linear interpolation at a phase in
// [0, 1): one lookup per sample however many harmonics it holds (4096 points: about -100 dB of
// error for a sine).
class Wavetable {
  public:
    // amplitudes[k] is the level of harmonic k + 1.
    template <size_t N>
    explicit Wavetable(const std::array<float, N>& amplitudes) {
        for (int i = 0; i < kSize; ++i) {
            double v = 0;
            for (size_t k = 0; k < N; ++k)
                v += amplitudes[k] * std::sin(kTwoPi * static_cast<double>(k + 1) * i / kSize);
            values_[static_cast<size_t>(i)] = static_cast<float>(v);
        }
    }
    float At(double phase) const {
        const double pos = phase * kSize;
        const int i = static_cast<int>(pos);
        const float frac = static_cast<float>(pos - i);
        const float a = values_[static_cast<size_t>(i & (kSize - 1))];
        const float b = values_[static_cast<size_t>((i + 1) & (kSize - 1))];
        return a + (b - a) * frac;
    }

  private:
    static constexpr int kSize = 4096;
    std::array<float, kSize> values_{};
};

// sin(2 pi x), several times faster than std::sin in the inner loops.
class SineTable {
  public:
    static float At(double phase) { return kTable.At(phase); }

  private:
    static inline const Wavetable kTable{std::array<float, 1>{1.0f}};
};

// The fractional part, for phases above -8 (cheaper than std::floor in the inner loops).
inline double Wrap01(double phase) {
    phase += 8.0;
    return phase - static_cast<double>(static_cast<int64_t>(phase));
}

// Advances an oscillator phase by dt (below one cycle per sample).
inline void Step(double& phase, double dt) {
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
}

// exp(-t / tau) sampled at the audio rate, one multiply per sample.
class Decayer {
  public:
    explicit Decayer(double tauSec)
        : coef_(static_cast<float>(std::exp(-1.0 / (tauSec * kRate)))) {}
    float Next() {
        const float v = value_;
        value_ *= coef_;
        return v;
    }

  private:
    float coef_;
    float value_ = 1.0f;
};

// A smooth saturation close to tanh for |x| < 3 at a fraction of its cost.
inline float SoftClip(float x) {
    x = std::clamp(x, -3.0f, 3.0f);
    return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}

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

inline float Saw(double phase, double dt) {
    return static_cast<float>(2.0 * phase - 1.0) - PolyBlep(phase, dt);
}

// A pulse of the given duty cycle, its mean (2 width - 1) removed so that a narrow pulse carries
// no DC into the filters after it.
inline float Pulse(double phase, double dt, double width = 0.5) {
    float v = phase < width ? 1.0f : -1.0f;
    v += PolyBlep(phase, dt);
    v -= PolyBlep(Wrap01(phase + 1.0 - width), dt);
    return v - static_cast<float>(2.0 * width - 1.0);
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
    void Set(double cutoffHz) {
        a_ = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / kRate));
    }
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
