// The engine context: the facades read and write the current one, a thread's own context keeps
// its game apart from the process's, and one reset puts every facade back to a fresh process's.
#include "platform/app/engine_context.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/app/application.h"
#include "platform/input/input.h"
#include "platform/time/time.h"

namespace {

using namespace platform;

// Some of everything the context holds, away from a fresh process's values.
void DirtyEveryFacade() {
    Time::SetTimeScale(2);
    for (int i = 0; i < 5; ++i) Time::BeginFrame(1.0 / 60.0);
    Input::AddTap({10, 20});
    Input::AddKeyDown(Key::Space);
    Input::SetPointer({5, 6}, true);
    Application::SetSystemLanguage("ko_KR");
    Application::SetHeadless(false);
    Application::SetFrameRateLimit(30);
    Application::Quit();
    Screen::SetSize(1080, 1920);
    Screen::SetSafeArea(40, 20);
}

// What a fresh process reads through the facades.
void ExpectFresh() {
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60.0f);
    EXPECT_TRUE(Input::taps().empty());
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_EQ(Application::systemLanguage(), "en_US");
    EXPECT_TRUE(Application::isHeadless());
    EXPECT_EQ(Application::frameRateLimit(), 0);
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Screen::safeTop(), 0);
}

TEST(EngineContextTest, TheFacadesReadAndWriteTheCurrentContext) {
    EngineContext* other = EngineContext::Create();
    DirtyEveryFacade();  // the process's own context
    EngineContext::SetCurrent(other);
    EXPECT_EQ(&EngineContext::Current(), other);
    ExpectFresh();  // nothing of the other context shows
    Time::BeginFrame(1.0 / 60.0);
    Screen::SetSize(100, 200);
    EXPECT_EQ(other->time.frameCount, 1);
    EXPECT_EQ(other->screen.width, 100);

    EngineContext::SetCurrent(nullptr);
    EXPECT_EQ(Time::frameCount(), 5);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_TRUE(Application::quitRequested());
    // Destroying a context current on this thread goes back to the process's.
    EngineContext::SetCurrent(other);
    EngineContext::Destroy(other);
    EXPECT_EQ(Screen::width(), 1080);
    EngineContext::ResetCurrent();
}

TEST(EngineContextTest, AThreadWithItsOwnContextLeavesTheProcesssAlone) {
    Screen::SetSize(300, 400);
    int64_t threadFrames = -1;
    bool threadSawFresh = false;
    std::thread player([&] {
        // A new thread starts on the process's context...
        const bool startsShared = Screen::width() == 300;
        EngineContext* own = EngineContext::Create();
        EngineContext::SetCurrent(own);
        threadSawFresh = startsShared && Screen::width() == 540 && Time::frameCount() == 0;
        for (int i = 0; i < 10; ++i) Time::BeginFrame(1.0 / 60.0);
        Application::Quit();
        threadFrames = Time::frameCount();
        EngineContext::Destroy(own);
    });
    player.join();
    EXPECT_TRUE(threadSawFresh);
    EXPECT_EQ(threadFrames, 10);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Screen::width(), 300);
    EngineContext::ResetCurrent();
}

TEST(EngineContextTest, OneResetPutsEveryFacadeBackToAFreshProcesss) {
    DirtyEveryFacade();
    EngineContext::ResetCurrent();
    ExpectFresh();
}

}  // namespace
