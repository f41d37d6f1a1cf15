// Touch in the window: a finger drives the pointer like a held mouse button, so drags work; the
// first finger down is the one followed; lifting it releases the pointer where it was lifted.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/app/application.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"

namespace {

using platform::Input;

void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(SdlTouchTest, AFingerHoldsAndMovesThePointerUntilItLifts) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform::World world;
    platform::SdlBackend window;
    if (!window.Open({})) GTEST_SKIP() << "no SDL video driver here";
    const float w = static_cast<float>(platform::Screen::width()),
                h = static_cast<float>(platform::Screen::height());

    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    ASSERT_TRUE(window.PollInput(world));
    EXPECT_EQ(Input::presses().size(), 1u);
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_FLOAT_EQ(Input::pointerPosition().x, 0.5f * w);

    // A second finger neither moves nor releases the pointer.
    PushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    PushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.25f);
    PushFinger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    ASSERT_TRUE(window.PollInput(world));
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_FLOAT_EQ(Input::pointerPosition().y, 0.25f * h) << "the drag moved the pointer";

    ASSERT_TRUE(window.PollInput(world));  // a frame without events keeps the finger held
    EXPECT_TRUE(Input::pointerHeld());

    PushFinger(SDL_FINGERUP, 7, 0.5f, 0.3f);
    ASSERT_TRUE(window.PollInput(world));
    ASSERT_EQ(Input::taps().size(), 1u);
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_FLOAT_EQ(Input::pointerPosition().y, 0.3f * h) << "released where it lifted";
    Input::BeginFrame();
}

}  // namespace
