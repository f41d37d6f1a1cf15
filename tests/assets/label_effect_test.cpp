/*
 * Runs the floating labels inside a live lobby, from the call that shows one to its return to the
 * idle pool. The fixture registers the label templates, starts the lobby and creates an owner
 * object for labels to follow. The tests ask for a label by template name, find its component in
 * the world, step frames, and check position, text, colour or the pool's free count. A label goes
 * back to the pool only when its movement ends, so the reuse checks first run the frames out.
 */
#include "fx/label_effect.h"

#include <gtest/gtest.h>

#include "asset_env.h"
#include "assets/label_templates.h"
#include "core/contents_util.h"
#include "fx/label_effect_mgr.h"
#include "platform/render/camera.h"
#include "platform/ui/label.h"
#include "ui/ui_root_ctrl.h"

namespace {

using game::LabelEffect;
using platform::Color;
using platform::SceneObject;
using platform::Vector3;

class LabelEffectTest : public asset_test::AssetTest {
  protected:
    void SetUp() override {
        AssetTest::SetUp();
        assets::RegisterLabelTemplates();
        StartGame(game::GamePageType::Lobby);
        owner = world->CreateObject("Owner");
        owner->transform().SetPosition(scene->transform().position());
    }

    // Finds the label by searching the world after the call. If several active labels follow the
    // same target, the last one found wins, which is how a second label on one owner is told from
    // the first. Returns null when none matches, so callers assert on the result.
    LabelEffect* Show(const std::string& prefab, const std::string& value, SceneObject* target,
                      Color color = {1, 0, 0, 1}) {
        const auto before = world->FindObjectsOfType<LabelEffect>(false).size();
        game::ContentsUtil::AddDamageLabelEffect(prefab, value,
                                                 target ? &target->transform() : nullptr, color);
        // The label shown is the one now active that follows `target` (or the newest).
        LabelEffect* shown = nullptr;
        for (LabelEffect* e : world->FindObjectsOfType<LabelEffect>(false))
            if (!target || e->owner() == target) shown = e;
        EXPECT_GE(world->FindObjectsOfType<LabelEffect>(false).size(), before);
        return shown;
    }
    // Frames until the label has gone idle (its movement is on real time).
    void RunOut(LabelEffect* e) {
        // The cap of 120 frames keeps a label that never goes idle from hanging the test; the
        // callers check the state afterwards.
        for (int i = 0; i < 120 && e->sceneObject().activeSelf(); ++i) Step();
    }

    game::LabelEffectMgr& labels() { return mgr->labelEffectMgr(); }
    SceneObject* owner = nullptr;
};

TEST_F(LabelEffectTest, LabelsAreReusedInTheOrderTheyWereReleased) {
    LabelEffect* first = Show("DamageLabel", "12", owner);
    ASSERT_NE(first, nullptr);
    // The head start of ten frames makes the first label finish first, which fixes the release
    // order checked below.
    Step(10);
    LabelEffect* second = Show("DamageLabel", "34", owner);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "none idle: a second object";
    EXPECT_EQ(first->pfName(), "DamageLabel");
    EXPECT_EQ(labels().FreeCount("DamageLabel"), 0u);

    // The second label ends last, so waiting for it covers both.
    RunOut(second);
    EXPECT_FALSE(first->sceneObject().activeSelf());
    EXPECT_FALSE(second->sceneObject().activeSelf());
    EXPECT_EQ(first->owner(), nullptr) << "the end of the movement lets go of the owner";
    EXPECT_EQ(labels().FreeCount("DamageLabel"), 2u);

    SceneObject* other = world->CreateObject("Other");
    LabelEffect* third = Show("DamageLabel", "56", other);
    // Both labels are idle here, so a pool that reused the latest release would give back the
    // second one.
    EXPECT_EQ(third, first) << "the first released is the first reused";
    EXPECT_TRUE(third->sceneObject().activeSelf());
    EXPECT_EQ(third->damageLabel()->text(), "56");
    EXPECT_EQ(labels().FreeCount("DamageLabel"), 1u);
}

TEST_F(LabelEffectTest, ALabelHangsUnderTheUiCameraAndFollowsItsOwner) {
    LabelEffect* e = Show("DamageLabel", "99", owner, {0, 1, 0, 1});
    ASSERT_NE(e, nullptr);
    game::UiRootCtrl* ui = mgr->gameUi();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->UiCam(), nullptr);
    EXPECT_EQ(e->transform().parent(), &ui->UiCam()->transform());
    EXPECT_EQ(e->damageLabel()->color(), (Color{0, 1, 0, 1}));

    // A lambda, so the target point is worked out again after the owner has moved: 0.8 above the
    // owner, converted to the UI camera's space.
    const auto expectedAt = [&] {
        return ui->WorldToLumoPoint(owner->transform().position() + Vector3(0, 0.8f, 0));
    };
    // No frame has been stepped since Show, so the label must be placed by the call itself and not
    // by its first update.
    EXPECT_NEAR(glm::distance(e->transform().position(), expectedAt()), 0, 1e-3)
        << "placed at once";
    owner->transform().Translate({0.5f, 0.3f, 0});
    Step();
    EXPECT_NEAR(glm::distance(e->transform().position(), expectedAt()), 0, 1e-3);
}

TEST_F(LabelEffectTest, ALabelWhoseOwnerIsGoneStopsMovingAndStillGoesIdle) {
    LabelEffect* e = Show("DamageLabel", "7", owner);
    ASSERT_NE(e, nullptr);
    Step();
    world->DestroyImmediate(owner);
    // Taken after the owner is destroyed and compared exactly: the label has to stay put, not
    // drift or jump to the origin.
    const Vector3 where = e->transform().position();
    Step(5);
    EXPECT_EQ(e->transform().position(), where);
    EXPECT_TRUE(e->sceneObject().activeSelf()) << "still showing until its movement ends";
    RunOut(e);
    EXPECT_FALSE(e->sceneObject().activeSelf());
    EXPECT_EQ(labels().FreeCount("DamageLabel"), 1u);
}

TEST_F(LabelEffectTest, AGoldLabelShowsAPlusAndKeepsItsColourAtItsOwner) {
    const Color templateColour = {1.0f, 0.84f, 0.25f, 1};
    LabelEffect* e = Show("GoldLabel", "1.5K", owner, {0, 0, 1, 1});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->damageLabel()->text(), "+1.5K");
    // The blue passed in is ignored for this template, while the damage label above takes the
    // caller's colour.
    EXPECT_EQ(e->damageLabel()->color(), templateColour);
    EXPECT_TRUE(e->damageLabel()->sceneObject().activeSelf()) << "shown once placed";
    // Unlike the damage label, this one sits at the owner's own world position, with no 0.8 offset
    // and no conversion.
    EXPECT_NEAR(glm::distance(e->transform().position(), owner->transform().position()), 0, 1e-4);
}

TEST_F(LabelEffectTest, TheInGameUiStartForgetsIdleLabelsAndUnknownTemplatesShowNothing) {
    LabelEffect* e = Show("DamageLabel", "1", owner);
    ASSERT_NE(e, nullptr);
    RunOut(e);
    EXPECT_EQ(labels().FreeCount("DamageLabel"), 1u);
    mgr->Init(*scene, *mgr->gameUi());
    EXPECT_EQ(labels().FreeCount("DamageLabel"), 0u);

    // Inactive labels are counted too, so one created and then hidden would also fail the test.
    const auto count = world->FindObjectsOfType<LabelEffect>(true).size();
    game::ContentsUtil::AddDamageLabelEffect("NoSuchLabel", "1", &owner->transform(), {});
    EXPECT_EQ(world->FindObjectsOfType<LabelEffect>(true).size(), count);
}

}  // namespace
