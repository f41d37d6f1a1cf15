#pragma once
// Plays a list of sprites as a flip-book at _fps frames per second on a sprite renderer,
// forward or reversed. onAnimationEnd is called each time the last frame is shown: once for a
// single play (which then stops on the last frame, hidden when _hideOnEnd), once per round when
// looping.

#include <memory>
#include <vector>

#include "core/game_types.h"
#include "platform/scene/component.h"

namespace platform {
class SpriteRenderer;
namespace render {
class Sprite;
}
}  // namespace platform

namespace game {

class SpriteAnimator : public platform::Component {
  public:
    platform::Ref<platform::SpriteRenderer> _renderer;  // this object's renderer when unset
    std::vector<std::shared_ptr<const platform::render::Sprite>> _sprites;
    float _fps = 24;
    bool _loop = false;
    bool _playOnAwake = false;
    bool _hideOnEnd = false;
    VoidCallback onAnimationEnd;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Play(bool reverse);
    void Stop() { playing_ = false; }
    void Show();
    void Hide();
    void Reset();

    bool playing() const { return playing_; }
    // The index into _sprites shown last (reversal applied).
    int shownIndex() const { return shown_; }

  private:
    void ShowFrame(int frame);

    int frame_ = 0;
    int shown_ = 0;
    float elapsed_ = 0;
    bool playing_ = false;
    bool reverse_ = false;
};

}  // namespace game
