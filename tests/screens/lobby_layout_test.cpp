// Where the lobby's pieces land on the real template and the real camera: the figures' feet
// stay above the stat rows and clear of the race button, the flying coin does not start on its
// "+N", and the race button covers no other button.
#include <memory>
#include <string>
#include <vector>

#include "core/event_msg.h"
#include "data/arena.h"
#include "platform/render/camera.h"
#include "platform/ui/label.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/scale_tween.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/ui_root.h"
#include "screens/lobby_ui.h"
#include "screens_env.h"
#include "sim/character_controller.h"
#include "state/game_info.h"
#include "state/inven_info.h"
#include "state/res_lookup.h"

namespace {

using game::GamePageType;
using platform::ui::Rect;

class LobbyLayoutTest : public screens_test::ScreenTest {
  protected:
    Rect RectOf(const std::string& name) const {
        const platform::SceneObject* o = Find(name);
        const auto* w = o ? o->GetComponent<platform::ui::Widget>() : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w ? w->CanvasRect() : Rect{};
    }
    // The canvas point at which the main camera shows a world point.
    platform::Vector2 OnCanvas(const platform::Vector3& world) const {
        const platform::Camera* cam = platform::Camera::main();
        const platform::Vector3 vp = cam->WorldToViewportPoint(world);
        const platform::Vector2 px{vp.x * static_cast<float>(platform::Screen::width()),
                                   (1 - vp.y) * static_cast<float>(platform::Screen::height())};
        return platform::ui::UiRoot::Of(ui->sceneObject())->ScreenToCanvas(px);
    }
};

TEST_F(LobbyLayoutTest, FeetStayAboveTheStatRowsAndClearOfTheRaceButtonWithEveryTrainer) {
    Boot(GamePageType::Lobby);
    // The stat rows' panel: the first child of StatRows.
    const platform::SceneObject* rowsObj = Find("StatRows");
    ASSERT_NE(rowsObj, nullptr);
    const Rect panel = rowsObj->transform()
                           .GetChild(0)
                           ->sceneObject()
                           .GetComponent<platform::ui::Widget>()
                           ->CanvasRect();
    Find("_racingBt")->SetActive(true);
    Step();
    const Rect race = RectOf("_racingBt");
    const game::Res::Arena* arena = game::ResLookup::Arena(info->invenInfo().UsedArena());
    ASSERT_NE(arena, nullptr);
    ASSERT_GE(arena->_trainers.size(), 5u);
    for (size_t n = 0; n <= 5; ++n) {
        if (n > 0) {
            // Hired as a player hires: paid, placed in the scene, the camera set for the group.
            game::InvenInfo& inven = info->invenInfo();
            inven.AddMoney(game::MoneyType::Gold, 1e12);
            inven.AddMoney(game::MoneyType::Gem, 1e12);
            inven.BuyTrainer(arena->_trainers[n - 1]);
            ASSERT_EQ(inven.GetTrainerLv(arena->_trainers[n - 1]), 1);
        }
        StepSeconds(12);  // the camera settles on the group's view
        SCOPED_TRACE(std::to_string(n) + " trainers");
        std::vector<const game::CharacterController*> figures = {scene->_characterController.Get()};
        for (const auto& npc : scene->npcCtrls())
            if (npc) figures.push_back(npc.Get());
        ASSERT_EQ(figures.size(), n + 1);
        for (const game::CharacterController* f : figures) {
            const platform::Vector2 feet = OnCanvas(f->transform().position());
            EXPECT_GT(feet.y, panel.yMax())
                << f->sceneObject().name() << " has its feet behind the stat rows";
            const platform::Vector2 head =
                OnCanvas(f->transform().position() + platform::Vector3(0, 1.7f, 0));
            const Rect body = Rect::FromMinMax({std::min(feet.x, head.x) - 20, feet.y},
                                               {std::max(feet.x, head.x) + 20, head.y});
            EXPECT_TRUE(body.Intersect(race).empty())
                << f->sceneObject().name() << " runs behind the race button";
        }
    }
    Shot("lobby_five_trainers");
}

TEST_F(LobbyLayoutTest, TheRaceButtonCoversNoOtherButtonAndTheCoinLeavesBelowItsAmount) {
    Boot(GamePageType::Lobby);
    for (const char* shown : {"_racingBt", "_adsGoldBt", "_adsGemBt", "_levelUpBt"})
        Find(shown)->SetActive(true);
    auto params = std::make_shared<game::EventParams>();
    (*params)["amount"] = 1234.0;
    mgr->PushEventMsg(game::EventMsg(game::GameEventType::UpdateEarnedMoneyUi, params, 0, 0));
    Step(2);  // delivered; the tweens stand at their starts
    const Rect race = RectOf("_racingBt");
    for (const char* other : {"_adsGoldBt", "_adsGemBt", "_levelUpBt", "_arenaBt", "_trainerBt",
                              "_runnerBt", "_optionBt"})
        EXPECT_TRUE(race.Intersect(RectOf(other)).empty()) << "the race button covers " << other;
    EXPECT_EQ(TextOf("_earnMoneyLb"), "+1.23K");
    // Where the flight starts: the coin at its tween's start at its largest, the "+N" at the
    // start of its rise at full size (it pops up while rising).
    const platform::Ref<platform::ui::PositionTween> fly = lobby()->_earnedMoneySp;
    ASSERT_TRUE(fly);
    const auto* coinSp = fly->sceneObject().GetComponent<platform::ui::SpriteWidget>();
    float coinScale = 1;
    for (platform::ui::Tween* tw : platform::ui::Tween::On(fly->sceneObject()))
        if (auto* sc = dynamic_cast<platform::ui::ScaleTween*>(tw))
            coinScale = std::max(sc->from.x, sc->to.x);
    const Rect coin = Rect::FromCenter({fly->from.x, fly->from.y}, coinSp->size() * coinScale);
    platform::ui::Label* amountLb = lobby()->_earnMoneyLb.Get();
    ASSERT_NE(amountLb, nullptr);
    platform::ui::PositionTween* rise =
        amountLb->sceneObject().GetComponent<platform::ui::PositionTween>();
    ASSERT_NE(rise, nullptr);
    const Rect amount = Rect::FromCenter({rise->from.x, rise->from.y}, amountLb->size());
    EXPECT_TRUE(coin.Intersect(amount).empty()) << "the coin starts on top of the +N";
}

}  // namespace
