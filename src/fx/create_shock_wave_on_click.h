#pragma once
// A tuning panel for the shock wave: every pointer press starts a wave at the pressed point with
// the panel's values (contracting when RevSW). The slider, text and toggle fields stand in for
// the widgets that show them: a panel writes the slider values and the toggle, reads the texts.

#include <string>

#include "platform/scene/component.h"

namespace game {

class CreateShockWave_OnClick : public platform::Component {
  public:
    float MaxRadius = 0.5f;
    float Speed = 1;
    float Amp = 1;
    bool RevSW = false;

    float MaxRadiusSlider = 0.5f;
    std::string MaxRadiusText;
    float SpeedSlider = 1;
    std::string SpeedText;
    float AmplitudeSlider = 1;
    std::string AmplitudeText;
    bool ReverseShockWave = false;

    void FixedUpdate() override;
    void Update() override;

    void PauseShockWaves();
    void UnPauseShockWaves();
    void DestoryAll();

    // "0.125" for 0.1254: three decimals, halves to even, in the shortest form that reads back.
    static std::string RoundedText(float value);
};

}  // namespace game
