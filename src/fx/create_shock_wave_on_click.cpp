/*
 * FixedUpdate copies the sliders and the toggle into the working fields and rebuilds the texts;
 * Update starts a wave from those working fields. A slider change therefore reaches the waves only
 * after the next FixedUpdate, and a value written straight to MaxRadius, Speed, Amp or RevSW is
 * overwritten there.
 */
#include "fx/create_shock_wave_on_click.h"

#include <fmt/format.h>

#include <cmath>

#include "fx/shock_wave.h"
#include "platform/app/application.h"
#include "platform/input/input.h"

namespace game {

std::string CreateShockWave_OnClick::RoundedText(float value) {
    // nearbyint follows the default rounding mode, round half to even.
    const double rounded = std::nearbyint(static_cast<double>(value) * 1000.0) / 1000.0;
    // For example, 0.0625 scales to exactly 62.5, goes to the even 62 and reads "0.062".
    return fmt::format("{}", static_cast<float>(rounded));
}

void CreateShockWave_OnClick::FixedUpdate() {
    MaxRadius = MaxRadiusSlider;
    Speed = SpeedSlider;
    Amp = AmplitudeSlider;
    RevSW = ReverseShockWave;
    MaxRadiusText = "MaxRadius: " + RoundedText(MaxRadius);
    SpeedText = "Speed: " + RoundedText(Speed);
    AmplitudeText = "Amplitude: " + RoundedText(Amp);
}

void CreateShockWave_OnClick::Update() {
    const auto presses = platform::Input::presses();
    if (presses.empty()) return;
    // Presses are window pixels from the top-left; waves take screen pixels from the bottom.
    const platform::Vector2 p = presses.front();
    // On a screen 720 high, a press at y 100 becomes 620.
    const platform::Vector3 screen(p.x, static_cast<float>(platform::Screen::height()) - p.y, 0);
    ShockWave* wave = ShockWave::Get();
    if (!wave) return;
    if (RevSW)
        wave->ReverseIt(screen, true, MaxRadius, Speed, Amp);
    else
        wave->StartIt(screen, true, MaxRadius, Speed, Amp);
}

void CreateShockWave_OnClick::PauseShockWaves() {
    ShockWave::AllPause();
}
void CreateShockWave_OnClick::UnPauseShockWaves() {
    ShockWave::AllUnPause();
}
void CreateShockWave_OnClick::DestoryAll() {
    ShockWave::DestoryAll();
}

}  // namespace game
