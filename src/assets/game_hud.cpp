/*
 * Lays out the top rows of a main screen through the ScreenKit it is given and returns the widgets
 * whose values change. Pills and fixed icons are created and left to the page, while labels, bars
 * and the two currency icons go into Parts for the page's screen to bind. Build also adds the
 * player's marker, which is wired to its component here and so is not in Parts.
 */
#include "assets/game_hud.h"

#include "assets/caption_label.h"
#include "assets/screen_kit.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_widget.h"
#include "screens/player_marker.h"

namespace assets {

using platform::render::TextAlign;
using platform::ui::SpriteType;

// Depths run in one order throughout: pills 1, bars 2, icons 3, text 4. A new widget has to fit
// that order or it disappears behind its pill.
GameHud::Parts GameHud::Build(ScreenKit& kit, platform::Transform* page) {
    Parts p;
    // Gold and gems: a pill each, the currency icon overlapping its left end.
    kit.Sprite(page, "GoldPill", "ui_panel", {-205, kTopRowY}, {236, 58}, 1, SpriteType::Sliced);
    p.goldIcon =
        &kit.Sprite(page, "_goldSp", "icon_gold", {-316, kTopRowY}, {70, 70}, 3)->sceneObject();
    // The text box spans -280 to -104, so it starts right beside the icon, whose right edge is at
    // -281.
    p.money = kit.Text(page, "_moneyLb", "0", {-192, kTopRowY}, {176, 50}, 34, 4);

    kit.Sprite(page, "GemPill", "ui_panel", {58, kTopRowY}, {200, 58}, 1, SpriteType::Sliced);
    p.gemIcon =
        &kit.Sprite(page, "_gemSp", "icon_ticket", {-36, kTopRowY}, {66, 66}, 3)->sceneObject();
    p.gem = kit.Text(page, "_gemLb", "0", {70, kTopRowY}, {150, 50}, 34, 4);

    // Level: the star, "LEVEL n" over a thin experience bar.
    kit.Sprite(page, "LevelPill", "ui_panel", {-205, kSecondRowY}, {236, 56}, 1,
               SpriteType::Sliced);
    kit.Sprite(page, "LevelIcon", "icon_level", {-316, kSecondRowY}, {64, 64}, 3);
    // Text and bar share a pill 56 high: the label's box ends 3 below the row's centre and the bar
    // starts 4 below it, so neither can grow without touching the other.
    p.level = kit.Text(page, "_levelLb", "LEVEL 1", {-190, kSecondRowY + 11}, {176, 28}, 22, 4);
    p.exp = kit.Bar(page, "_levelSl", {-190, kSecondRowY - 12}, {172, 16},
                    platform::Color{0.36f, 0.88f, 1.0f, 1}, 2);

    // Stamina.
    kit.Sprite(page, "StaminaPill", "ui_panel", {58, kSecondRowY}, {200, 56}, 1,
               SpriteType::Sliced);
    kit.Sprite(page, "StaminaIcon", "icon_stamina", {-36, kSecondRowY}, {60, 60}, 3);
    p.hp = kit.Bar(page, "_hpSl", {70, kSecondRowY}, {150, 24},
                   platform::Color{1.0f, 0.78f, 0.22f, 1}, 2);

    PlayerTag(kit, page);
    return p;
}

// The component sits on the holder and gets the child as its _tagUi, so hiding the tag leaves the
// component's own object active.
void GameHud::PlayerTag(ScreenKit& kit, platform::Transform* page) {
    // Under every other widget of the page (the HUD and the buttons draw over it) and above the
    // dash area; neither part stops a tap.
    platform::SceneObject* holder = kit.Node(page, "PlayerMarker");
    auto* marker = holder->AddComponent<game::PlayerMarker>();
    platform::SceneObject* tag = kit.Node(&holder->transform(), "_tagUi");
    platform::Transform* t = &tag->transform();
    platform::ui::SpriteWidget* arrow =
        kit.Sprite(t, "Arrow", "ui_player_arrow", {0, 20}, {48, 40}, -2);
    arrow->SetBlocksTaps(false);
    platform::ui::Label* name = kit.Text(t, "_tagLb", "", {0, 62}, {160, 42}, 34, -1);
    name->SetBold(true);
    name->SetColor(ScreenKit::kGoldText);
    name->SetOutline(platform::Color{0.07f, 0.09f, 0.2f, 0.95f});
    CaptionLabel::Attach(name, "player_tag");
    marker->_tagUi = tag;
}

}  // namespace assets
