// Tweens: timing on real time, delay, curves, finishing, replaying.

#include <cmath>

#include "platform/ui/alpha_tween.h"
#include "platform/ui/panel.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/scale_tween.h"
#include "ui_fixture.h"

namespace {

using namespace uitest;

// Steps tweens through a known number of frames and compares the value they apply with what the
// elapsed time implies. MakeMove moves x from 0 to 100, so X reads as a percentage of the way, and
// the expected numbers count 60 frames to a second. A new tween plays without a Play call, so a
// test that changes its style, curve or clock does so before the first Frames. Tweens from
// MakeMove add to one finished counter, which tells how many runs ended but not whose.
class UiTweenTest : public UiTest {
  protected:
    PositionTween* MakeMove(float duration, float delay) {
        SceneObject* o = world.CreateObject("moving", &rootObject->transform());
        auto* t = o->AddComponent<PositionTween>();
        t->SetFrom({0, 0, 0});
        t->SetTo({100, 0, 0});
        t->duration = duration;
        t->delay = delay;
        t->AddOnFinished([this] { ++finished; });
        return t;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Local rather than world position, so where the root object sits does not enter the numbers.
    float X(const Tween* t) const { return t->transform().localPosition().x; }
    int finished = 0;
};

TEST_F(UiTweenTest, WaitsItsDelayThenRunsItsDurationAndFinishesOnce) {
    PositionTween* t = MakeMove(1.0f, 0.5f);
    EXPECT_TRUE(t->isPlaying());
    Frames(24);  // 0.4 s: still waiting
    EXPECT_EQ(t->factor(), 0);
    // 24 + 21 frames make 0.75 s; less the 0.5 s delay, that leaves 0.25 s of a 1 s run. One frame
    // moves x by about 1.7, so the tolerance of 2 allows for one frame either way.
    Frames(21);  // 0.75 s: a quarter of the way
    EXPECT_NEAR(X(t), 25, 2);
    EXPECT_NEAR(t->factor(), 0.25f, 0.02f);
    Frames(46);  // just past 1.5 s: done
    EXPECT_FLOAT_EQ(X(t), 100);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(t->isPlaying());
    // Further frames after the end must neither call the callback again nor move the object.
    Frames(10);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(X(t), 100);
}

TEST_F(UiTweenTest, RunsOnRealTimeUnlessToldToFollowTheGameClock) {
    Time::SetTimeScale(0);
    PositionTween* real = MakeMove(0.5f, 0);
    PositionTween* scaled = MakeMove(0.5f, 0);
    scaled->ignoreTimeScale = false;
    // 40 frames are about 0.67 s, enough for a 0.5 s run on real time, while the game clock stands
    // still at scale 0.
    Frames(40);
    // The scale is set through a static call, not on the fixture's objects, so it goes back to 1
    // before the test ends.
    Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(X(real), 100);
    EXPECT_FLOAT_EQ(X(scaled), 0);
    // Both tweens share the counter, so 1 means the scaled one has not finished.
    EXPECT_EQ(finished, 1);
}

TEST_F(UiTweenTest, ResetReplaysWithTheDelayAndReverseRunsBack) {
    PositionTween* t = MakeMove(0.5f, 0.25f);
    // Delay and run take 0.75 s, or 45 frames; 60 leaves a margin.
    Frames(60);
    ASSERT_EQ(finished, 1);
    t->ResetToBeginning();
    EXPECT_FLOAT_EQ(X(t), 0);  // applied at once
    t->PlayForward();
    Frames(12);  // 0.2 s: inside the delay again
    EXPECT_FLOAT_EQ(X(t), 0);
    Frames(34);  // past 0.25 s of delay and 0.5 s of run
    EXPECT_FLOAT_EQ(X(t), 100);
    EXPECT_EQ(finished, 2);

    // No reset here: the reverse run starts from the end value the forward run left, and waits the
    // same delay.
    t->PlayReverse();
    EXPECT_TRUE(t->isPlaying());
    // 15 frames use up the 0.25 s delay and 15 more are half of the 0.5 s run. A frame moves x by
    // about 3.3 here, hence the wider tolerance.
    Frames(15 + 15);  // delay, then half way back
    EXPECT_NEAR(X(t), 50, 4);
    Frames(32);
    EXPECT_FLOAT_EQ(X(t), 0);
    EXPECT_EQ(finished, 3);
}

TEST_F(UiTweenTest, LoopAndPingPongNeverFinish) {
    PositionTween* loop = MakeMove(1.0f, 0);
    loop->style = TweenStyle::Loop;
    PositionTween* pingPong = MakeMove(1.0f, 0);
    pingPong->style = TweenStyle::PingPong;
    // At 1.5 s the loop is half way through its second run, and the ping-pong half way back. Both
    // read 50, so only forward() tells them apart.
    Frames(90);  // 1.5 s
    EXPECT_NEAR(X(loop), 50, 2);
    EXPECT_NEAR(X(pingPong), 50, 2);
    EXPECT_FALSE(pingPong->forward());
    // At 2.25 s both are a quarter into a forward pass, the third run of each.
    Frames(45);  // 2.25 s
    EXPECT_NEAR(X(loop), 25, 2);
    EXPECT_NEAR(X(pingPong), 25, 2);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(loop->isPlaying());
}

TEST_F(UiTweenTest, CurvesStartAtZeroEndAtOneAndBendTheirWay) {
    const TweenCurve all[] = {TweenCurve::Linear, TweenCurve::EaseIn, TweenCurve::EaseOut,
                              TweenCurve::EaseInOut, TweenCurve::Bounce};
    for (TweenCurve c : all) {
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_FLOAT_EQ(Tween::Evaluate(c, 0), 0);
        EXPECT_NEAR(Tween::Evaluate(c, 1), 1, 1e-5);
        EXPECT_NEAR(Tween::Evaluate(c, 2), 1, 1e-5);  // clamped
        // No curve may overshoot on the way; the small slack is for float rounding.
        for (float t = 0; t <= 1; t += 0.05f) {
            EXPECT_GE(Tween::Evaluate(c, t), -1e-5);
            EXPECT_LE(Tween::Evaluate(c, t), 1 + 1e-5);
        }
    }
    EXPECT_FLOAT_EQ(Tween::Evaluate(TweenCurve::Linear, 0.3f), 0.3f);
    EXPECT_LT(Tween::Evaluate(TweenCurve::EaseIn, 0.5f), 0.4f);
    EXPECT_GT(Tween::Evaluate(TweenCurve::EaseOut, 0.5f), 0.6f);
    EXPECT_NEAR(Tween::Evaluate(TweenCurve::EaseInOut, 0.5f), 0.5f, 1e-5);
    EXPECT_LT(Tween::Evaluate(TweenCurve::EaseInOut, 0.25f), 0.25f);
    // Bounce touches the end early, then comes back off it.
    EXPECT_NEAR(Tween::Evaluate(TweenCurve::Bounce, 1 / 2.75f), 1, 1e-4);
    // The first touch is at 1 / 2.75, about 0.364, so 0.55 lies in the dip after it.
    EXPECT_LT(Tween::Evaluate(TweenCurve::Bounce, 0.55f), 0.9f);

    // The curve shapes the applied value, not the progress.
    PositionTween* t = MakeMove(1.0f, 0);
    t->SetCurve(TweenCurve::EaseIn);
    Frames(30);
    EXPECT_NEAR(t->factor(), 0.5f, 0.02f);
    // Half way in time gives a quarter of the distance, as 0.5 squared does.
    EXPECT_NEAR(X(t), 25, 2);
}

TEST_F(UiTweenTest, AlphaFadesThePanelWhenThereIsOneElseTheWidget) {
    SceneObject* group = world.CreateObject("group", &rootObject->transform());
    auto* panel = group->AddComponent<Panel>();
    auto* groupWidget = group->AddComponent<Widget>();
    auto* fade = group->AddComponent<AlphaTween>();
    fade->SetFrom(0);
    fade->SetTo(1);
    fade->duration = 0.5f;
    SceneObject* single = world.CreateObject("single", &rootObject->transform());
    auto* w = single->AddComponent<Widget>();
    auto* fadeW = single->AddComponent<AlphaTween>();
    fadeW->SetFrom(1);
    fadeW->SetTo(0);
    fadeW->duration = 0.5f;
    Frames(15);
    EXPECT_NEAR(panel->alpha(), 0.5f, 0.04f);
    // The group has a panel and a widget on one object. The fade must reach only the panel, or the
    // two alphas would multiply.
    EXPECT_FLOAT_EQ(groupWidget->alpha(), 1);
    EXPECT_NEAR(w->alpha(), 0.5f, 0.04f);
    Frames(20);
    EXPECT_FLOAT_EQ(panel->alpha(), 1);
    EXPECT_FLOAT_EQ(w->alpha(), 0);
}

TEST_F(UiTweenTest, OnFindsEveryTweenOfTheObjectToRestartThem) {
    PositionTween* move = MakeMove(0.25f, 0);
    auto* scale = move->sceneObject().AddComponent<ScaleTween>();
    // Only x and y grow from 0; z stays at 1 throughout.
    scale->SetFrom({0, 0, 1});
    scale->SetTo({1, 1, 1});
    scale->duration = 0.25f;
    Frames(30);
    ASSERT_FALSE(move->isPlaying());
    ASSERT_FALSE(scale->isPlaying());
    const auto tweens = Tween::On(move->sceneObject());
    // Both tweens are found through the base type, though their classes differ.
    ASSERT_EQ(tweens.size(), 2u);
    for (Tween* t : tweens) {
        t->ResetToBeginning();
        t->PlayForward();
    }
    // The reset applies the start scale before a frame has run.
    EXPECT_FLOAT_EQ(move->transform().localScale().x, 0);
    // 8 frames are 0.13 s of a 0.25 s run, about 0.53 of the way, well inside the two bounds.
    Frames(8);
    EXPECT_GT(move->transform().localScale().x, 0.3f);
    EXPECT_LT(move->transform().localScale().x, 0.8f);
    Frames(30);
    EXPECT_FLOAT_EQ(move->transform().localScale().x, 1);
}

}  // namespace
