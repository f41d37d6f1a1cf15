// One UI frame of a screen with about 60 widgets (panels, sprites, labels, buttons, a slider, a
// scroll view with recycled rows): the engine frame with the roots' input routing (a tap every
// frame, so the hit test runs), then recording the tree into the overlay. Also counts the heap
// allocations of a steady frame (replaced global operator new; the target is none).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "platform/app/application.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/overlay.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/recycled_list.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/tap_area.h"
#include "platform/ui/ui_root.h"
#include "support/counted_new.h"

namespace {

using namespace platform;
using namespace platform::ui;

template <class T>
T* Make(World& world, SceneObject* parent, const char* name, Vector2 pos, Vector2 size) {
    SceneObject* o = world.CreateObject(name, &parent->transform());
    o->transform().SetLocalPosition({pos.x, pos.y, 0});
    T* t = o->AddComponent<T>();
    if constexpr (std::is_base_of_v<Widget, T>) t->SetSize(size);
    return t;
}

// Returns the widget count.
int BuildScreen(World& world) {
    render::Image img(16, 16);
    img.Fill({200, 120, 40, 255});
    SpriteAtlas::Register("panel", std::make_shared<render::Texture>(std::move(img)),
                          Border{4, 4, 4, 4});
    SceneObject* rootObject = world.CreateObject("UiRoot");
    rootObject->AddComponent<UiRoot>();
    int widgets = 0;
    // Top bar: coins, gems, level, settings.
    SceneObject* top = world.CreateObject("Top", &rootObject->transform());
    top->AddComponent<Panel>()->SetDepth(5);
    for (int i = 0; i < 4; ++i) {
        const Vector2 at{-270.0f + i * 180, 590};
        auto* bg = Make<SpriteWidget>(world, top, "slot", at, {170, 70});
        bg->SetSpriteName("panel");
        bg->SetType(SpriteType::Sliced);
        Make<SpriteWidget>(world, &bg->sceneObject(), "icon", {-55, 0}, {50, 50})
            ->SetSpriteName("panel");
        Make<Label>(world, &bg->sceneObject(), "value", {25, 0}, {100, 50})->SetText("12,345");
        bg->sceneObject().AddComponent<Button>()->AddOnClick([] {});
        widgets += 3;
    }
    // Centre: a dash area, a title, a progress bar.
    Make<TapArea>(world, rootObject, "DashArea", {0, 0}, {720, 1280})->AddOnClick([] {});
    Make<Label>(world, rootObject, "Title", {0, 400}, {600, 80})->SetText("대시라인");
    Make<Slider>(world, rootObject, "_hpSl", {0, 320}, {500, 30})->SetValue(0.6f);
    widgets += 3;
    // A scroll view of ten rows, five widgets each.
    SceneObject* scroll = world.CreateObject("Scroll", &rootObject->transform());
    auto* view = scroll->AddComponent<ScrollView>();
    view->SetDepth(2);
    view->SetClipping(true, {600, 500});
    SceneObject* content = world.CreateObject("Content", &scroll->transform());
    auto* list = content->AddComponent<RecycledList>();
    list->SetItemSize(100);
    for (int i = 0; i < 10; ++i) {
        auto* row = Make<SpriteWidget>(world, content, "row", {0, 0}, {580, 90});
        row->SetSpriteName("panel");
        row->SetType(SpriteType::Sliced);
        Make<SpriteWidget>(world, &row->sceneObject(), "icon", {-240, 0}, {70, 70})
            ->SetSpriteName("panel");
        Make<Label>(world, &row->sceneObject(), "name", {-80, 15}, {200, 40})->SetText("Runner");
        Make<Label>(world, &row->sceneObject(), "score", {-80, -20}, {200, 30})->SetText("9,876 m");
        auto* buy = Make<SpriteWidget>(world, &row->sceneObject(), "buy", {200, 0}, {140, 60});
        buy->SetSpriteName("panel");
        buy->sceneObject().AddComponent<Button>()->AddOnClick([] {});
        widgets += 5;
    }
    list->SetMinIndex(-49);
    list->SetMaxIndex(0);
    list->SortBasedOnScrollMovement();
    view->ResetPosition();
    return widgets;
}

// range(0): 1 taps somewhere every frame, 0 leaves the pointer alone (most frames).
void BM_UiFrame(benchmark::State& state) {
    const bool tapping = state.range(0) != 0;
    Screen::SetSize(720, 1280);
    World world;
    const int widgets = BuildScreen(world);
    render::Overlay overlay;
    const Vector2 taps[] = {{360, 640}, {120, 50}, {560, 900}, {300, 300}};
    auto frame = [&](long i) {
        Input::BeginFrame();
        const Vector2 p = taps[i % 4];
        if (tapping) {
            Input::AddPress(p);
            Input::AddTap(p);
            Input::SetPointer(p, false);
        }
        world.Step(1.0 / 60);
        Graphics::DrawOverlays(overlay);
        benchmark::DoNotOptimize(overlay.commands().data());
        overlay.Clear();
    };
    for (long i = 0; i < 20; ++i) frame(i);  // warm: starts done, buffers grown
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) frame(frames++);
    const long allocs = g_allocations.load() - before;
    state.counters["widgets"] = widgets;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    world.Shutdown();
    SpriteAtlas::Clear();
}
BENCHMARK(BM_UiFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
