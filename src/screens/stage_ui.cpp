/*
 * Drives the race screen: the start countdown, the health, distance and level bars, the money
 * labels and the result popup. OpenUi subscribes to the scene's time event and shows the starting
 * number; after a wait _startCount lets Update count down, and at zero Update starts play through
 * TimeMgr. From then on UpdateTime moves the health and distance bars, while two game events
 * refresh the money or open the result popup, which leads back to the lobby. The scene
 * subscription is tracked by _hooked and dropped on close or destruction.
 */
#include "screens/stage_ui.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/const_helper.h"
#include "core/contents_util.h"
#include "core/event_params.h"
#include "core/game_mgr.h"
#include "core/game_mgr_util.h"
#include "core/time_mgr.h"
#include "data/level.h"
#include "data/level_loader.h"
#include "data/setting_loader.h"
#include "platform/scene/scene_object.h"
#include "platform/text/number_formatter.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/tween.h"
#include "services/sound_mgr.h"
#include "sim/game_scene.h"
#include "state/game_info.h"
#include "state/res_lookup.h"
#include "ui/popup_data.h"

namespace game {

using platform::NumberFormatter;

void StageUi::Init(GameUiCtrl& uiCtrl) {
    MainPanelUi::Init(uiCtrl);
    if (auto* lb = _startCountLb.Get()) lb->sceneObject().SetActive(false);
}

void StageUi::OpenUi() {
    MainPanelUi::OpenUi();
    if (SoundMgr* sound = SoundMgr::Instance()) {
        sound->PlaySound("bgm_2");
        sound->PlaySound("count");
    }
    if (GameScene* scene = GameMgrUtil::scene(); scene && !_hooked) {
        scene->onUpdateTimeForUi.Add(FloatDelegate::Listener::Bind(this, &StageUi::UpdateTime));
        _hooked = true;
    }
    // Stays false until the timer below fires, so Update leaves the full starting number on screen
    // for kWaitStartSec.
    _startCount = false;
    const int32_t count = ResLookup::Settings()._raceStartCount;
    _currStartSec = static_cast<float>(count);
    if (auto* lb = _startCountLb.Get()) lb->sceneObject().SetActive(true);
    SetCountText(std::to_string(count));
    Invoke(kWaitStart, kWaitStartSec, [this] { _startCount = true; });
}

void StageUi::CloseUi(GamePageType activeMenu) {
    MainPanelUi::CloseUi(activeMenu);
    RemoveUpdateTime();
}

void StageUi::RemoveUpdateTime() {
    if (!_hooked) return;
    // The listener must be bound to the same object and method as in OpenUi to match the one added
    // there. With the scene already gone, only the flag is cleared.
    if (GameScene* scene = GameMgrUtil::scene())
        scene->onUpdateTimeForUi.Remove(FloatDelegate::Listener::Bind(this, &StageUi::UpdateTime));
    _hooked = false;
}

void StageUi::OnDestroy() {
    RemoveUpdateTime();
}

void StageUi::RegisterEventListener() {
    GameMgr* mgr = GameMgr::Instance();
    if (!mgr) return;
    mgr->RegisterEventListener(GameEventType::UpdateUi,
                               EventListener::Bind(this, &StageUi::OnEvent));
    mgr->RegisterEventListener(GameEventType::ShowRankPopup,
                               EventListener::Bind(this, &StageUi::OnEvent));
}

void StageUi::UnregisterEventListener() {
    GameMgr* mgr = GameMgr::InstanceIfExists();
    if (!mgr) return;
    mgr->UnregisterEventListener(GameEventType::UpdateUi,
                                 EventListener::Bind(this, &StageUi::OnEvent));
    mgr->UnregisterEventListener(GameEventType::ShowRankPopup,
                                 EventListener::Bind(this, &StageUi::OnEvent));
}

void StageUi::OnEvent(const EventMsg& msg) {
    if (msg._evtType == GameEventType::UpdateUi)
        RefreshMoney();
    else if (msg._evtType == GameEventType::ShowRankPopup)
        ShowRankPopup(msg);
}

void StageUi::Update() {
    if (TimeMgr::IsPlaying() || !_startCount) return;
    _currStartSec -= TimeMgr::DeltaTime() * kCountSpeed;
    // The fraction is cut off: from 3, a first step to 2.9 already shows "2", 1.0 shows "1", and
    // anything below 1 shows "GO" until the count reaches 0.
    SetCountText(_currStartSec >= 1 ? std::to_string(static_cast<int>(_currStartSec))
                                    : std::string("GO"));
    if (_currStartSec <= 0) {
        _startCount = false;
        if (auto* lb = _startCountLb.Get()) lb->sceneObject().SetActive(false);
        TimeMgr::PlayGame();
        TimeMgr::UnpauseGame();
    }
}

void StageUi::SetCountText(std::string text) {
    platform::ui::Label* lb = _startCountLb.Get();
    // Update calls this every frame of the countdown; leaving on equal text keeps the tweens from
    // being rewound each time.
    if (!lb || lb->text() == text) return;
    lb->SetText(std::move(text));
    // Each new number pops in.
    for (platform::ui::Tween* tw : platform::ui::Tween::On(lb->sceneObject())) {
        tw->ResetToBeginning();
        tw->PlayForward();
    }
}

void StageUi::Refresh() {
    MainPanelUi::Refresh();
    UpdateTime(0);
    RefreshMoney();
    const InvenInfo& inven = GameMgrUtil::gameInfo().invenInfo();
    const double level = inven.Level(), exp = inven.Exp();
    const std::vector<std::string>& ids = ResLookup::Levels().ids();
    const double n = static_cast<double>(ids.size());
    double max = 0;
    // Levels are looked up by their number as text, so level 3 becomes "3". A missing record
    // leaves max at 0.
    if (level <= n) {
        if (const Res::Level* rec =
                ResLookup::Level(fmt::format("{}", static_cast<int64_t>(level))))
            max = rec->_maxExp;
    } else if (ids.size() >= 2) {
        // Beyond the table this screen continues the last step of the table in a straight line.
        const Res::Level* last = ResLookup::Level(ids[ids.size() - 1]);
        const Res::Level* prev = ResLookup::Level(ids[ids.size() - 2]);
        // With 10 levels in the table, the last two needing 900 and 1000, level 12 needs 1000 +
        // 100 * 2 = 1200.
        if (last && prev) max = last->_maxExp + (last->_maxExp - prev->_maxExp) * (level - n);
    }
    if (auto* lb = _levelLb.Get())
        lb->SetText(fmt::format("Level {}", static_cast<int64_t>(level)));
    // A max of 0 means no requirement was found; the bar then shows full instead of dividing by
    // zero.
    if (auto* sl = _levelSl.Get()) sl->SetValue(max > 0 ? static_cast<float>(exp / max) : 1.0f);
}

void StageUi::RefreshMoney() {
    const InvenInfo& inven = GameMgrUtil::gameInfo().invenInfo();
    if (auto* lb = _moneyLb.Get()) lb->SetText(NumberFormatter::Format(inven.Balance(), 0));
    if (auto* lb = _gemLb.Get()) lb->SetText(NumberFormatter::Format(inven.Gem(), 0));
}

void StageUi::UpdateTime(float /*percent*/) {
    // The bars are computed from the current state, not from the argument, so Refresh can pass 0.
    // Health of 30 out of 120 gives 0.25.
    const BattleInfo& battle = GameMgrUtil::gameInfo().battleInfo();
    if (auto* sl = _hpSl.Get())
        sl->SetValue(battle.MaxHp() > 0 ? static_cast<float>(battle.Hp() / battle.MaxHp()) : 0.0f);
    if (auto* sl = _distSl.Get()) {
        const GameScene* scene = GameMgrUtil::scene();
        const double total = scene ? scene->RaceDistance() : 0;
        // total is 0 without a scene, so this test also guards the dereference.
        sl->SetValue(total > 0 ? static_cast<float>(scene->DistanceTraveled() / total) : 0.0f);
    }
}

void StageUi::ShowRankPopup(const EventMsg& msg) {
    const event_params::RankParams rank = event_params::RankOf(msg);
    std::vector<int32_t> rankings;
    // Copied, so the popup data has its own list and does not depend on the event's.
    if (rank.rankings) rankings = *rank.rankings;
    // The gem sprite's local position is the target handed to the popup for its flying icons;
    // without the sprite it is the origin.
    const platform::SceneObject* gem = _gemSp.Get();
    auto data = std::make_shared<RankPopupData>(
        std::move(rankings), rank.firstPrice, rank.myPrice,
        gem ? gem->transform().localPosition() : platform::Vector3(0, 0, 0));
    ContentsUtil::ShowPopup(PopupType::RankPopup, PopupBtType::kOk, std::move(data),
                            [](BtResultType, const std::any&) {
                                // Runs whatever result the popup closes with. The page type is set
                                // before MoveScene, so the game state already says Lobby when the
                                // move begins.
                                GameMgrUtil::gameInfo().SetGamePageType(GamePageType::Lobby);
                                if (GameMgr* mgr = GameMgr::Instance())
                                    mgr->MoveScene(std::string(ConstHelper::kGameScene), false);
                            });
}

void StageUi::OnClickTabUi() {
    // During the countdown taps do nothing.
    if (!TimeMgr::IsPlaying()) return;
    if (GameScene* scene = GameMgrUtil::scene()) scene->StartDash();
}

void StageUi::OnClickPauseBt() {
    SoundMgr::PlayClickSound();
    ContentsUtil::ShowPopup(PopupType::OptionLobbyPopup, PopupBtType::kOk, nullptr,
                            [](BtResultType, const std::any&) {});
}

}  // namespace game
