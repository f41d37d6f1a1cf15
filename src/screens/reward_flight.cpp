/*
 * Wraps the showing of a rewarded advert so that a popup can react in two steps, and adds small
 * helpers for reward text and tweens. ShowVideoFor gives ShowVideo a callback that checks that the
 * owner still exists, calls onAnswer and, if that returns true, starts AfterDelay as a routine on
 * the owner.
 */
#include "screens/reward_flight.h"

#include <vector>

#include "core/game_mgr.h"
#include "platform/app/application.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/text/number_formatter.h"
#include "platform/ui/tween.h"
#include "services/ads_ctrl.h"
#include "util/common_util.h"

namespace game::reward_flight {

std::string AmountText(double amount) {
    return "+" + platform::NumberFormatter::Format(amount);
}

bool IsOnline() {
    return CommonUtil::ConnectingInternet();
}

bool IsRewardAdReady() {
    GameMgr* mgr = GameMgr::InstanceIfExists();
    return mgr && mgr->adsCtrl().IsRewardAdReady();
}

void ShowVideo(BoolCallback finishCb) {
    if (GameMgr* mgr = GameMgr::InstanceIfExists()) {
        mgr->adsCtrl().ShowVideo(std::move(finishCb));
        return;
    }
    // Answered before ShowVideo returns, so a caller must have its own state ready before calling.
    if (finishCb) finishCb(false);
}

namespace {

// Takes the function by value, so the coroutine frame owns it across the wait, after the advert
// callback has returned.
platform::Routine AfterDelay(std::function<void(bool)> then, bool rewarded) {
    co_await platform::RealSeconds{kAdAnswerDelaySec};
    then(rewarded);
}

}  // namespace

void ShowVideoFor(platform::Component& owner, std::function<bool(bool)> onAnswer,
                  std::function<void(bool)> afterDelay) {
    ShowVideo([ref = platform::Ref<platform::Component>(&owner), onAnswer = std::move(onAnswer),
               afterDelay = std::move(afterDelay)](bool rewarded) {
        platform::Component* c = ref.Get();
        // An answer for a vanished owner is dropped before either handler runs, which is why
        // handlers may capture the owner's this.
        if (!c) return;
        if (!onAnswer(rewarded) || !afterDelay) return;
        // onAnswer may have closed the owner; a routine needs it alive and active.
        if ((c = ref.Get()) && c->sceneObject().activeInHierarchy())
            c->StartRoutine(AfterDelay(afterDelay, rewarded));
    });
}

void ReplayTweens(platform::SceneObject& root) {
    std::vector<platform::ui::Tween*> tweens;
    root.GetComponentsInChildren<platform::ui::Tween>(tweens, true);
    for (platform::ui::Tween* tw : tweens) {
        tw->ResetToBeginning();
        tw->PlayForward();
    }
}

}  // namespace game::reward_flight
