/*
 * Builds the race page's object tree under a given root and wires it to one StageUi component. The
 * page object, with its panel and StageUi, comes first because the later steps hang their widgets
 * under the page's transform and store them in StageUi's fields. Clicks travel the other way: the
 * tap area and the pause button hold callbacks that call StageUi methods.
 */
#include "assets/stage_page.h"

#include "assets/game_hud.h"
#include "assets/screen_kit.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/scale_tween.h"
#include "platform/ui/slider.h"
#include "platform/ui/tap_area.h"
#include "screens/stage_ui.h"

namespace assets {
namespace {

using game::StageUi;
using platform::Ref;
using platform::SceneObject;
using platform::Transform;
using platform::Vector3;
using platform::ui::SpriteType;

// The callback keeps a Ref instead of the raw pointer and looks the screen up at each click, so a
// click that finds the Ref empty does nothing.
std::function<void()> Call(StageUi* screen, void (StageUi::*method)()) {
    return [ref = Ref<StageUi>(screen), method] {
        if (StageUi* s = ref.Get()) (s->*method)();
    };
}

}  // namespace

StageUi* StagePage::Build(platform::World& w, Transform* root) {
    ScreenKit kit(w);
    SceneObject* page = kit.Node(root, "StageUi");
    page->AddComponent<platform::ui::Panel>()->SetDepth(0);
    auto* stage = page->AddComponent<StageUi>();
    stage->SetPageObject(page);
    Transform* t = &page->transform();

    SceneObject* tapObj = kit.Node(t, "TapArea");
    auto* tap = tapObj->AddComponent<platform::ui::TapArea>();
    tap->SetSize({720, 1280});
    // Far below the depths 1 to 8 of the widgets made here, since this area spans the whole page.
    tap->SetDepth(-100);
    tap->AddOnClick(Call(stage, &StageUi::OnClickTabUi));

    const GameHud::Parts hud = GameHud::Build(kit, t);
    stage->_moneyLb = hud.money;
    stage->_gemLb = hud.gem;
    stage->_levelLb = hud.level;
    stage->_levelSl = hud.exp;
    stage->_hpSl = hud.hp;
    stage->_goldSp = hud.goldIcon;
    stage->_gemSp = hud.gemIcon;

    kit.RoundButton(t, "_pauseBt", "icon_pause", {312, GameHud::kTopRowY}, 78, 2)
        ->AddOnClick(Call(stage, &StageUi::OnClickPauseBt));

    // The race from the start line to the chequered flag.
    constexpr float kDistY = 436;
    kit.Sprite(t, "DistPanel", "ui_panel", {0, kDistY}, {660, 60}, 1, SpriteType::Sliced);
    kit.Sprite(t, "StartIcon", "icon_runner", {-296, kDistY}, {56, 56}, 3);
    // Centred at 4 and 520 wide, the bar runs from -256 to 264, which fits between the start
    // icon's right edge at -268 and the finish icon's left edge at 270.
    stage->_distSl =
        kit.Bar(t, "_distSl", {4, kDistY}, {520, 26}, platform::Color{0.49f, 0.91f, 0.35f, 1}, 2);
    kit.Sprite(t, "FinishIcon", "icon_race", {300, kDistY + 4}, {60, 60}, 3);

    platform::ui::Label* count = kit.Text(t, "_startCountLb", "3", {0, 170}, {600, 240}, 200, 8);
    count->SetColor(ScreenKit::kGoldText);
    // The tween sits on the label's own object, so it scales the countdown alone, from 1.7 times
    // its size down to normal.
    auto* pop = count->sceneObject().AddComponent<platform::ui::ScaleTween>();
    pop->SetFrom(Vector3(1.7f, 1.7f, 1));
    pop->SetTo(Vector3(1, 1, 1));
    pop->duration = 0.3f;
    pop->SetCurve(platform::ui::TweenCurve::EaseOut);
    stage->_startCountLb = count;
    return stage;
}

}  // namespace assets
