// A hidden or minimised window draws and presents nothing, and its going away and coming back
// reach the components as application pause; the frames themselves go on.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "platform/app/application.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace {

// Lives in the world but writes to a list owned by the test, through a pointer it does not own.
class PauseRecorder : public platform::Component {
  public:
    explicit PauseRecorder(std::vector<bool>* pauses) : pauses_(pauses) {}
    void OnApplicationPause(bool paused) override { pauses_->push_back(paused); }
    void Update() override { ++updates; }
    int updates = 0;

  private:
    std::vector<bool>* pauses_;
};

// SDL_PushEvent returns 0 when a filter drops the event and a negative value on error, so only 1
// means it was queued. A failed assertion leaves this helper, not the calling test.
void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(SdlHiddenWindowTest, NothingIsDrawnWhileHiddenOrMinimisedAndTheGameGoesOn) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform::World world;
    platform::SdlBackend window;
    if (!window.Open({.renderer = platform::RendererMode::Software}))
        GTEST_SKIP() << "no SDL video driver here";
    EXPECT_EQ(window.rendererName(), "software");
    std::vector<bool> pauses;
    auto* recorder = world.CreateObject("recorder")->AddComponent<PauseRecorder>(&pauses);
    world.SetRenderCallback([&] { window.Render(world); });
    // Input is polled before the step, so a queued window event already counts for the drawing of
    // the same frame.
    const auto frame = [&] {
        ASSERT_TRUE(window.PollInput(world));
        world.Step(window.FrameDeltaSec());
    };

    frame();
    frame();
    EXPECT_TRUE(window.visible());
    EXPECT_EQ(window.presentedFrames(), 2);

    // The visibility and the whole pause history since the start that are expected after the step,
    // not just what the step adds.
    struct Step {
        const char* what;
        Uint8 event;
        bool visible;
        std::vector<bool> pauses;
    };
    // The steps build on each other, so their order matters. Hidden and minimised are separate
    // states and the window is visible only when neither holds: after both are set, SHOWN clears
    // one and RESTORED the other, giving a single resume.
    const Step steps[] = {
        {"hidden", SDL_WINDOWEVENT_HIDDEN, false, {true}},
        {"minimised while hidden: still away, no second pause",
         SDL_WINDOWEVENT_MINIMIZED,
         false,
         {true}},
        {"shown but still minimised", SDL_WINDOWEVENT_SHOWN, false, {true}},
        {"restored", SDL_WINDOWEVENT_RESTORED, true, {true, false}},
        {"minimised", SDL_WINDOWEVENT_MINIMIZED, false, {true, false, true}},
        {"restored again", SDL_WINDOWEVENT_RESTORED, true, {true, false, true, false}},
    };
    for (const Step& s : steps) {
        PushWindowEvent(s.event);
        // Both counts are taken before the frames run. Updates must then grow by 2 in either
        // state, presented frames by 2 or 0.
        const int64_t presented = window.presentedFrames();
        const int updates = recorder->updates;
        frame();
        frame();
        EXPECT_EQ(window.visible(), s.visible) << s.what;
        EXPECT_EQ(pauses, s.pauses) << s.what;
        EXPECT_EQ(recorder->updates, updates + 2) << s.what << ": the game keeps running";
        EXPECT_EQ(window.presentedFrames(), presented + (s.visible ? 2 : 0)) << s.what;
    }
    // The callback refers to the window, which is declared after the world and so destroyed before
    // it.
    world.SetRenderCallback(nullptr);
}

}  // namespace
