#pragma once
// The short sounds, rendered by our own synthesiser:
// - click ("Sounds/click"): a soft, woody tick for buttons (mono, 80 ms);
// - count ("Sounds/count"): the whole race countdown, three beeps and a higher "go", timed to
//   the race screen's label (3 at once, 2 at 0.8 s, then one step every 1/1.78 s), since the
//   screen plays it once as it opens (mono);
// - slide ("Sounds/slide"): the dash whoosh, a noise sweep that rises and crosses the stereo
//   field;
// - new-record ("Sounds/new-record"): a short brass fanfare ending on a bright major chord
//   (stereo).

#include <memory>

namespace platform {
class AudioClip;
}

namespace assets {

std::shared_ptr<platform::AudioClip> BuildClick();
std::shared_ptr<platform::AudioClip> BuildCountdown();
std::shared_ptr<platform::AudioClip> BuildDashWhoosh();
std::shared_ptr<platform::AudioClip> BuildFanfare();

}  // namespace assets
