// Textures given a painter: the size is there at once, the pixels on first use, painted once.

#include <gtest/gtest.h>

#include "platform/render/texture.h"

namespace {

using platform::render::Image;
using platform::render::Texture;

Image Solid(int w, int h, uint8_t red) {
    Image img(w, h);
    img.Fill({red, 0, 0, 255});
    return img;
}

TEST(PaintedTexture, KnowsItsSizeBeforePaintingAndPaintsOnceOnFirstUse) {
    int runs = 0;
    const Texture tex(6, 4, [&] {
        ++runs;
        return Solid(6, 4, 200);
    });
    EXPECT_EQ(tex.width(), 6);
    EXPECT_EQ(tex.height(), 4);
    EXPECT_FALSE(tex.painted());
    EXPECT_EQ(runs, 0);

    EXPECT_EQ(tex.image().At(5, 3).r, 200);
    EXPECT_TRUE(tex.painted());
    EXPECT_EQ(tex.image().width(), 6);
    EXPECT_EQ(runs, 1);
    // Painting is not a change of pixels: renderers keep the version they uploaded.
    EXPECT_EQ(tex.version(), 1u);
}

TEST(PaintedTexture, NewPixelsReplaceAPainterThatNeverRan) {
    int runs = 0;
    Texture tex(2, 2, [&] {
        ++runs;
        return Solid(2, 2, 10);
    });
    tex.SetImage(Solid(3, 5, 90));
    EXPECT_TRUE(tex.painted());
    EXPECT_EQ(tex.width(), 3);
    EXPECT_EQ(tex.height(), 5);
    EXPECT_EQ(tex.image().At(2, 4).r, 90);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(tex.version(), 2u);
}

TEST(PaintedTexture, PixelTexturesAreReadyAtOnce) {
    const Texture tex(Solid(3, 2, 7));
    EXPECT_TRUE(tex.painted());
    EXPECT_EQ(tex.width(), 3);
    EXPECT_EQ(tex.image().At(0, 0).r, 7);
}

}  // namespace
