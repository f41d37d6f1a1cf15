#pragma once
// Frame-by-frame animation of the SpriteWidget on its object over a list of sprite names, at
// `framerate` frames a second (negative plays backwards; 0 holds the frame). It plays while the
// component is enabled: a non-looping run that passes its last frame disables itself with that
// frame still shown, and Play() afterwards starts it over. `reverse` shows the list back to
// front. Time is platform real time unless ignoreTimeScale is false.

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace platform::ui {
class SpriteWidget;
}

namespace game {

class UISpriteCustomAnimation : public platform::Component {
  public:
    int frameIndex = 0;
    int framerate = 20;
    bool ignoreTimeScale = true;
    bool loop = true;
    std::vector<std::string> frames;
    bool reverse = false;
    bool playOnAwake = false;

    bool isPlaying() const { return enabled(); }
    int framesPerSecond() const { return framerate; }
    void SetFramesPerSecond(int fps) { framerate = fps; }

    void Play();
    void Play(bool reverse);
    void PlayReverseIfNotEnded();
    void Reset();
    void Pause() { SetEnabled(false); }
    void ResetToBeginning();

    void Start() override;
    void Update() override;

  private:
    double Now() const;
    void UpdateSprite();

    platform::Ref<platform::ui::SpriteWidget> sprite_;
    double nextFrameTime_ = 0;
};

}  // namespace game
