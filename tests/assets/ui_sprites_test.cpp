// The painted UI sprites: every name the screens and popups use exists, and the pictures are
// what a nine-sliced or simple sprite needs (a solid middle, soft transparent corners).

#include "assets/ui_sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/render/png_file.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite_atlas.h"

namespace {

using assets::PaintedUiSprites;
using assets::UiSpriteArt;

const UiSpriteArt* Find(const std::string& name) {
    for (const UiSpriteArt& a : PaintedUiSprites())
        if (a.name == name) return &a;
    return nullptr;
}

TEST(UiSprites, EverySharedNameIsPaintedOnce) {
    const char* names[] = {
        "ui_white",           "ui_panel",         "ui_panel_light", "ui_button_green",
        "ui_button_blue",     "ui_button_orange", "ui_button_grey", "ui_round_button",
        "ui_bar_bg",          "ui_bar_fill",      "ui_badge",       "icon_gold",
        "icon_gold_disabled", "icon_ticket",      "icon_stamina",   "icon_level",
        "icon_lock",          "icon_trainer",     "icon_arena",     "icon_runner",
        "icon_option",        "icon_race",        "icon_ad",        "icon_close",
        "icon_pause",         "icon_levelup",     "icon_stat_mpd",  "icon_stat_tapv",
        "icon_stat_v",        "icon_stat_hp",     "ui_hand"};
    std::set<std::string> seen;
    for (const UiSpriteArt& a : PaintedUiSprites())
        EXPECT_TRUE(seen.insert(a.name).second) << a.name;
    for (const char* n : names) {
        const UiSpriteArt* a = Find(n);
        ASSERT_NE(a, nullptr) << n;
        EXPECT_FALSE(a->image.empty()) << n;
    }
}

TEST(UiSprites, SlicedFramesHaveASolidMiddleAndSoftCorners) {
    for (const char* n : {"ui_panel", "ui_panel_light", "ui_button_green", "ui_button_blue",
                          "ui_button_orange", "ui_button_grey", "ui_bar_bg", "ui_bar_fill"}) {
        const UiSpriteArt* a = Find(n);
        ASSERT_NE(a, nullptr) << n;
        const int w = a->image.width(), h = a->image.height();
        // The border must leave a middle to stretch, or the slices overlap.
        EXPECT_GT(a->sliceBorder, 0) << n;
        EXPECT_LT(a->sliceBorder * 2, std::min(w, h)) << n;
        EXPECT_EQ(a->image.At(0, 0).a, 0) << n << ": rounded corners are transparent";
        EXPECT_GT(a->image.At(w / 2, h / 2).a, 180) << n;
        // The middle is stretched sideways: along each of its rows it must not change, or the
        // stretch would smear a feature.
        const int b = a->sliceBorder;
        for (int y = b; y < h - b; ++y)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(a->image.At(b, y)[c], a->image.At(w - 1 - b, y)[c], 2)
                    << n << " row " << y;
    }
}

TEST(UiSprites, IconsStayInsideTheirPictureWithRoomForTheOutline) {
    for (const UiSpriteArt& a : PaintedUiSprites()) {
        if (a.name.rfind("icon_", 0) != 0 && a.name != "ui_hand" && a.name != "ui_badge") continue;
        const platform::render::Image& img = a.image;
        int opaque = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (img.At(x, y).a > 128) ++opaque;
                if (x == 0 || y == 0 || x == img.width() - 1 || y == img.height() - 1) {
                    EXPECT_LT(img.At(x, y).a, 64)
                        << a.name << " is cut at (" << x << "," << y << ")";
                }
            }
        // Something readable is there: at least a fifth of the square.
        EXPECT_GT(opaque, img.width() * img.height() / 5) << a.name;
    }
}

// The atlas holds each sprite at its size, unpainted until something draws it; then it holds
// exactly the picture the painter makes.
TEST(UiSprites, AtlasSpritesArePaintedOnFirstDrawWithTheSamePixels) {
    platform::ui::SpriteAtlas::Clear();
    assets::RegisterUiSprites();
    const UiSpriteArt* painted = Find("ui_button_green");
    ASSERT_NE(painted, nullptr);
    const platform::ui::AtlasSprite* sprite = platform::ui::SpriteAtlas::Find("ui_button_green");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->texture->width(), painted->image.width());
    EXPECT_EQ(sprite->texture->height(), painted->image.height());
    EXPECT_EQ(sprite->border.left, painted->sliceBorder);
    // Another test in this program may have drawn it already; the pixels must match either way.
    const platform::render::Image& img = sprite->texture->image();
    EXPECT_TRUE(sprite->texture->painted());
    ASSERT_EQ(img.width(), painted->image.width());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(img.At(x, y), painted->image.At(x, y)) << x << "," << y;

    // A sprite nobody has drawn yet in this process is still waiting for its painting.
    int waiting = 0;
    for (const assets::UiSpriteRecipe& r : assets::UiSpriteRecipes()) {
        const platform::ui::AtlasSprite* s = platform::ui::SpriteAtlas::Find(r.name);
        ASSERT_NE(s, nullptr) << r.name;
        EXPECT_EQ(s->texture->width(), r.width) << r.name;
        if (!s->texture->painted()) ++waiting;
    }
    EXPECT_GT(waiting, 0) << "registering painted every sprite";
    platform::ui::SpriteAtlas::Clear();
}

// DASHLINE_SHOTS=<folder>: a sheet of every sprite on a sky-blue and a dark background.
TEST(UiSprites, ContactSheet) {
    const char* dir = std::getenv("DASHLINE_SHOTS");
    if (dir == nullptr || *dir == 0) GTEST_SKIP() << "DASHLINE_SHOTS not set";
    const auto& all = PaintedUiSprites();
    constexpr int kCell = 110;
    const int cols = 8, rows = static_cast<int>((all.size() + cols - 1) / cols);
    platform::render::Image sheet(cols * kCell, rows * kCell * 2);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            sheet.Set(
                x, y,
                y < rows * kCell ? glm::u8vec4(120, 190, 235, 255) : glm::u8vec4(40, 70, 40, 255));
    for (int half = 0; half < 2; ++half)
        for (size_t i = 0; i < all.size(); ++i) {
            const auto& img = all[i].image;
            const int ox = static_cast<int>(i % cols) * kCell + (kCell - img.width()) / 2;
            const int oy = half * rows * kCell + static_cast<int>(i / cols) * kCell +
                           (kCell - img.height()) / 2;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const glm::vec4 s = glm::vec4(img.At(x, y)) / 255.0f;
                    const glm::vec4 d = glm::vec4(sheet.At(ox + x, oy + y)) / 255.0f;
                    const glm::vec3 c = glm::vec3(s) * s.a + glm::vec3(d) * (1 - s.a);
                    sheet.Set(ox + x, oy + y, glm::u8vec4(glm::vec4(c, 1) * 255.0f));
                }
        }
    EXPECT_TRUE(
        platform::render::PngFile::Write(std::filesystem::path(dir) / "ui_sprites.png", sheet));
}

}  // namespace
