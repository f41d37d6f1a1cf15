#include "sim/dash_key_input.h"

#include "core/time_mgr.h"
#include "platform/input/input.h"
#include "platform/sdk/ad_screen.h"
#include "sim/game_scene.h"

namespace game {

void DashKeyInput::Update() {
    using platform::Input;
    using platform::Key;
    // Before a race's countdown ends the race screen forwards no taps; neither do the keys.
    if (!TimeMgr::IsPlaying()) return;
    if (platform::sdk::AdScreen::OwnsInput()) return;  // the advert has the keys
    if (!Input::GetKeyDown(Key::Space) && !Input::GetKeyDown(Key::Enter)) return;
    if (auto* scene = GetComponent<GameScene>()) scene->StartDash();
}

}  // namespace game
