// Blended geometry without a texture (the dash trail's fading afterimages, shadows, the UI's
// shapes) is drawn through a white texture on the software renderer instead of SDL's own path,
// which makes a scratch surface per triangle. The game's frames are drawn both ways from the same
// state and may differ only by the rounding of the two blenders: up to two levels of 255 in a
// colour channel for each translucent layer over a pixel (the lobby's clouds lie up to three deep,
// the trail's afterimages overlap), so at most eight. Opaque geometry changes no pixel at all
// (render_plain_geometry_test.cpp).

#include <string>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

#include "platform/render/renderer.h"
#include "screens_env.h"

namespace screens_test {
namespace {

constexpr int kTolerance = 8;

class PlainGeometryFrameTest : public ScreenTest {
  protected:
    void TearDown() override {
        platform::FrameRenderer::SetPlainThroughTexture(true);
        ScreenTest::TearDown();
    }
    platform::render::Image Draw(bool throughTexture) {
        platform::FrameRenderer::SetPlainThroughTexture(throughTexture);
        platform::render::SoftwareCanvas canvas(platform::Screen::width(),
                                                platform::Screen::height());
        EXPECT_TRUE(canvas.IsValid());
        for (int frame = 0; frame < 3; ++frame)
            platform::FrameRenderer::Draw(*world, canvas.renderer(), platform::Screen::width(),
                                          platform::Screen::height());
        platform::FrameRenderer::Release();
        return canvas.Capture();
    }
    struct Difference {
        int pixels = 0;
        int worst = 0;        // largest difference of a colour channel
        int translucent = 0;  // translucent plain triangles in the frame
    };
    Difference Compare(const std::string& name) {
        const platform::render::Image through = Draw(true);
        Difference d;
        d.translucent = platform::FrameRenderer::lastStats().translucentPlainTriangles;
        const platform::render::Image sdl = Draw(false);
        platform::FrameRenderer::SetPlainThroughTexture(true);
        for (int y = 0; y < sdl.height(); ++y)
            for (int x = 0; x < sdl.width(); ++x) {
                const glm::ivec3 a(glm::u8vec3(through.At(x, y))), b(glm::u8vec3(sdl.At(x, y)));
                const glm::ivec3 delta = glm::abs(a - b);
                const int worst = std::max({delta.x, delta.y, delta.z});
                if (worst == 0) continue;
                ++d.pixels;
                if (worst > d.worst) {
                    d.worst = worst;
                    if (worst > kTolerance)
                        ADD_FAILURE() << name << ": pixel " << x << "," << y << " is "
                                      << glm::to_string(a) << " against " << glm::to_string(b);
                }
            }
        return d;
    }
};

TEST_F(PlainGeometryFrameTest, FramesLookTheSameThroughTheWhiteTexture) {
    Boot(game::GamePageType::Lobby);
    Step(30);
    const Difference lobby = Compare("lobby");
    EXPECT_LE(lobby.worst, kTolerance);

    // Dashing: the trail's afterimages fade out, translucent.
    for (int i = 0; i < 4; ++i) {
        scene->StartDash();
        Step(12);
    }
    ASSERT_TRUE(scene->isDash());
    const Difference dash = Compare("dash");
    EXPECT_GT(dash.translucent, 0)
        << "the trail should show translucent afterimages, or the check proves nothing";
    EXPECT_LE(dash.worst, kTolerance);

    // Under a message popup with its dimmer.
    auto* mgr = game::PopupManager::Instance();
    ASSERT_NE(mgr, nullptr);
    mgr->ShowMsgPopup(game::PopupBtType::kOkCancel, "confirm_exit", "", nullptr);
    Step(45);
    const Difference popup = Compare("popup");
    EXPECT_LE(popup.worst, kTolerance);
    mgr->ForceHidePopup();
    Step(2);

    Boot(game::GamePageType::Stage);
    StepSeconds(6);  // the countdown is over, the racers run
    const Difference race = Compare("race");
    EXPECT_LE(race.worst, kTolerance);
    std::printf(
        "differing pixels: lobby %d, dash %d (%d translucent triangles), popup %d, race %d; worst "
        "%d, %d, %d, %d\n",
        lobby.pixels, dash.pixels, dash.translucent, popup.pixels, race.pixels, lobby.worst,
        dash.worst, popup.worst, race.worst);
}

}  // namespace
}  // namespace screens_test
