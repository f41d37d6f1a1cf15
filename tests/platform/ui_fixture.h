#pragma once
// A world with a UI root on a window of the canvas's own size (one pixel per canvas unit), and
// helpers to build widgets and feed the pointer.

#include <gtest/gtest.h>

#include <string>

#include "platform/app/application.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

namespace uitest {

using namespace platform;
using namespace platform::ui;

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedW_ = Screen::width();
        savedH_ = Screen::height();
        Screen::SetSize(720, 1280);
        Time::Reset();
        Input::BeginFrame();
        Input::SetPointer({0, 0}, false);
        rootObject = world.CreateObject("UiRoot");
        root = rootObject->AddComponent<UiRoot>();
    }
    void TearDown() override {
        world.Shutdown();
        Input::BeginFrame();
        Input::SetPointer({0, 0}, false);
        Screen::SetSize(savedW_, savedH_);
        Time::Reset();
    }

    void Frame() {
        world.Step(1.0 / 60.0);
        Input::BeginFrame();
    }

    // A child object with a component of type T sized `size` at canvas position `pos`.
    template <class T>
    T* Add(const std::string& name, Vector2 pos, Vector2 size, SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject(name, &(parent ? parent : rootObject)->transform());
        o->transform().SetLocalPosition({pos.x, pos.y, 0});
        T* t = o->AddComponent<T>();
        if constexpr (std::is_base_of_v<Widget, T>) t->SetSize(size);
        return t;
    }

    Vector2 ToWindow(Vector2 canvas) const { return root->CanvasToScreen(canvas); }

    // A press and release at one canvas point within a frame (a click).
    void TapCanvas(Vector2 canvas) {
        const Vector2 px = ToWindow(canvas);
        Input::AddPress(px);
        Input::AddTap(px);
        Input::SetPointer(px, false);
        Frame();
    }

    World world;
    SceneObject* rootObject = nullptr;
    UiRoot* root = nullptr;

  private:
    int savedW_ = 0, savedH_ = 0;
};

}  // namespace uitest
