// The game's own frames with a popup open: its panel covers most of the lobby, and the renderer
// leaves out what lies under it. Each frame is drawn both ways from the same state and must not
// differ in a single pixel; the cover must be found, or the check proves nothing.

#include <string>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>
#include <vector>

#include "platform/render/renderer.h"
#include "screens_env.h"

namespace screens_test {
namespace {

using game::PopupBtType;
using game::PopupType;

class CoveredFrameTest : public ScreenTest {
  protected:
    void TearDown() override {
        platform::FrameRenderer::SetLeaveOutCovered(true);
        ScreenTest::TearDown();
    }
    // The frame as it is now, drawn a few times as the window draws it (the renderer keeps
    // textures and pre-scaled copies from one frame to the next).
    platform::render::Image Draw(bool leaveOut, const std::string& name) {
        platform::FrameRenderer::SetLeaveOutCovered(leaveOut);
        platform::render::SoftwareCanvas canvas(platform::Screen::width(),
                                                platform::Screen::height());
        EXPECT_TRUE(canvas.IsValid());
        for (int frame = 0; frame < 3; ++frame)
            platform::FrameRenderer::Draw(*world, canvas.renderer(), platform::Screen::width(),
                                          platform::Screen::height());
        platform::FrameRenderer::Release();
        if (const std::filesystem::path dir = test_support::ShotsDir(); !dir.empty()) {
            std::filesystem::create_directories(dir);
            canvas.SavePng(dir / (name + ".png"));
        }
        return canvas.Capture();
    }
    // The frame drawn with and without leaving out; how many pixels differ.
    int Compare(const std::string& name, int64_t& covered) {
        const platform::render::Image left = Draw(true, name);
        covered = platform::FrameRenderer::lastStats().coveredPixels;
        const platform::render::Image whole = Draw(false, name + "_whole");
        platform::FrameRenderer::SetLeaveOutCovered(true);
        // Colour only: the target's alpha is shown nowhere (the window has none), and it rounds a
        // hair differently on a sprite scaled as it is drawn and on its kept pre-scaled copy;
        // with fewer sprites drawn under a panel, more of them are kept sooner.
        auto colour = [](glm::u8vec4 p) { return glm::u8vec3(p); };
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (colour(left.At(x, y)) != colour(whole.At(x, y)) && differing++ < 3)
                    ADD_FAILURE() << name << ": pixel " << x << "," << y
                                  << " differs: " << glm::to_string(glm::ivec4(left.At(x, y)))
                                  << " against " << glm::to_string(glm::ivec4(whole.At(x, y)));
        return differing;
    }
};

TEST_F(CoveredFrameTest, PopupsOverTheLobbyLookTheSameWithWhatTheyCoverLeftOut) {
    Boot(game::GamePageType::Lobby);
    Step(30);
    auto* mgr = game::PopupManager::Instance();
    ASSERT_NE(mgr, nullptr);
    const PopupType kinds[] = {PopupType::ArenaPopup,       PopupType::TrainerPopup,
                               PopupType::OptionLobbyPopup, PopupType::LanguagePopup,
                               PopupType::StoreInfoPopup,   PopupType::CharacterInfoPopup,
                               PopupType::CloudPopup};
    for (PopupType kind : kinds) {
        const std::string name = "covered_" + std::string(game::PopupManager::PopupTypeName(kind));
        mgr->ShowPopup(kind, PopupBtType::kOk, nullptr, nullptr);
        Step(45);  // the opening tween is over
        ASSERT_TRUE(mgr->ExistPopup()) << name;
        int64_t covered = 0;
        EXPECT_EQ(Compare(name, covered), 0) << name;
        EXPECT_GT(covered, 540 * 960 / 10)
            << name << ": its panel should cover a good part of the screen";
        mgr->ForceHidePopup();
        Step(2);
    }
    // The message popup, and the bare lobby (its upgrade panel is opaque too).
    mgr->ShowMsgPopup(PopupBtType::kOkCancel, "confirm_exit", "", nullptr);
    Step(45);
    int64_t covered = 0;
    EXPECT_EQ(Compare("covered_MsgPopup", covered), 0);
    mgr->ForceHidePopup();
    Step(2);
    EXPECT_EQ(Compare("covered_lobby", covered), 0);
}

}  // namespace
}  // namespace screens_test
