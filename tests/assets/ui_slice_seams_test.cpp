// The game's nine-sliced UI art drawn the way screenshots draw it (SDL's software renderer) at
// the default window's scale and at odd positions and sizes: the slices meet with no gap, so
// nothing of what lies behind shows through a line across a button, a frame or a bar.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/ui_sprites.h"
#include "platform/app/application.h"
#include "platform/render/renderer.h"
#include "platform/render/software_canvas.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/ui_root.h"

namespace {

using platform::Vector2;
namespace ui = platform::ui;

// What lies behind the sprites: a colour no UI art uses, so a pixel of exactly it inside a
// sprite is a hole.
const glm::vec4 kBehind{1, 0, 1, 1};

bool IsBehind(const glm::u8vec4& p) {
    return p.r == 255 && p.g == 0 && p.b == 255;
}

class UiSliceSeamsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedW_ = platform::Screen::width();
        savedH_ = platform::Screen::height();
        platform::Screen::SetSize(540, 960);  // the game's window: 0.75 pixels per canvas unit
        ui::SpriteAtlas::Clear();
        assets::RegisterUiSprites();
        root = world.CreateObject("UiRoot")->AddComponent<ui::UiRoot>();
    }
    void TearDown() override {
        world.Shutdown();
        ui::SpriteAtlas::Clear();
        platform::Screen::SetSize(savedW_, savedH_);
    }

    // Draws one sliced sprite and returns the holes along its middle row and column (pixels
    // of the background more than the art's transparent edge inside its rectangle).
    std::vector<std::string> Holes(const std::string& sprite, Vector2 pos, Vector2 size) {
        platform::SceneObject* o = world.CreateObject(sprite, &root->transform());
        o->transform().SetLocalPosition({pos.x, pos.y, 0});
        auto* w = o->AddComponent<ui::SpriteWidget>();
        w->SetSpriteName(sprite);
        w->SetType(ui::SpriteType::Sliced);
        w->SetSize(size);
        platform::render::SoftwareCanvas canvas(platform::Screen::width(),
                                                platform::Screen::height());
        EXPECT_TRUE(canvas.IsValid());
        platform::render::Renderer r(platform::render::RendererDef{canvas.renderer(), nullptr});
        r.BeginFrame(kBehind);
        root->Draw(r.overlay());
        r.EndFrame();
        const platform::render::Image img = canvas.Capture();
        world.DestroyImmediate(o);

        const Vector2 a = root->CanvasToScreen({pos.x - size.x / 2, pos.y + size.y / 2});
        const Vector2 b = root->CanvasToScreen({pos.x + size.x / 2, pos.y - size.y / 2});
        // The art's own transparent edge (a bar's is 3 texture pixels) is left out.
        const int x0 = static_cast<int>(a.x) + 4, x1 = static_cast<int>(b.x) - 5;
        const int y0 = static_cast<int>(a.y) + 4, y1 = static_cast<int>(b.y) - 5;
        const int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        std::vector<std::string> holes;
        for (int x = x0; x <= x1; ++x)
            if (IsBehind(img.At(x, my))) holes.push_back("x " + std::to_string(x));
        for (int y = y0; y <= y1; ++y)
            if (IsBehind(img.At(mx, y))) holes.push_back("y " + std::to_string(y));
        return holes;
    }

    platform::World world;
    ui::UiRoot* root = nullptr;

  private:
    int savedW_ = 0, savedH_ = 0;
};

TEST_F(UiSliceSeamsTest, SlicedArtHasNoGapsAtAnyPlaceOrSize) {
    std::vector<std::string> sliced;
    for (const assets::UiSpriteArt& art : assets::PaintedUiSprites())
        if (art.sliceBorder > 0) sliced.push_back(art.name);
    ASSERT_GE(sliced.size(), 6u) << "the frames, buttons and bars are sliced";
    // Sizes and places of the templates (a row, a button, a bar, the title ribbon) and odd ones
    // that put every slice edge between pixels.
    const struct {
        Vector2 pos, size;
    } placements[] = {
        {{0, 0}, {600, 160}},
        {{196, -6}, {184, 100}},
        {{0, -26}, {380, 30}},
        {{0, 540}, {380, 88}},
        {{13.3f, 7.7f}, {181.1f, 87.3f}},
        {{-101.9f, 333.1f}, {97.7f, 61.9f}},
        {{90.5f, -400.25f}, {333.3f, 222.2f}},
    };
    for (const std::string& name : sliced)
        for (const auto& p : placements) {
            const std::vector<std::string> holes = Holes(name, p.pos, p.size);
            EXPECT_TRUE(holes.empty())
                << name << " at (" << p.pos.x << ", " << p.pos.y << ") size " << p.size.x << " x "
                << p.size.y << ": first hole at " << holes.front() << " of " << holes.size();
        }
}

}  // namespace
