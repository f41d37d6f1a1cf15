// Every label of every UI template (the scene UIs, the popups, their list rows, the floating
// labels) laid out in English and in Korean, with the caption its template gives it, at the
// default window's scale and at the smallest window the game allows: the text stays inside the
// label's rectangle, no caption has to be cut short to get there, and none is drawn too small
// to read.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "asset_env.h"
#include "assets/asset_registry.h"
#include "assets/caption_label.h"
#include "fx/ui_prefab_loader.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/object_template.h"
#include "platform/scene/scene_object.h"
#include "platform/sdk/house_ads.h"
#include "platform/ui/canvas_transform.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_root.h"
#include "util/window_limits.h"

namespace {

using asset_test::AssetTest;
namespace ui = platform::ui;

// A label's place inside its template, for the messages.
std::string PathOf(const platform::SceneObject& o) {
    std::string path = o.name();
    for (const platform::Transform* t = o.transform().parent(); t != nullptr; t = t->parent())
        path = t->sceneObject().name() + "/" + path;
    return path;
}

class TemplateTextFitTest : public AssetTest {
  protected:
    void SetUp() override {
        AssetTest::SetUp();
        assets::RegisterAll();
        savedW_ = platform::Screen::width();
        savedH_ = platform::Screen::height();
        platform::Screen::SetSize(540, 960);
    }
    void TearDown() override {
        platform::Screen::SetSize(savedW_, savedH_);
        platform::Screen::SetReservedBottom(0);
        AssetTest::TearDown();
    }

    // Lays out every label with text below `top` (hidden ones too) and records what overflows.
    void Check(platform::SceneObject& top, const std::string& where) {
        for (auto* c : Components<assets::CaptionLabel>(top))
            c->Start();  // the template's captions
        for (ui::Label* label : Components<ui::Label>(top)) {
            if (label->text().empty()) continue;
            ui::WidgetDraw at;
            at.root = root;
            at.canvas = ui::CanvasTransform::Of(label->transform());
            at.pixelScale = at.canvas.scale() * root->pixelScale();
            // Templates may start scaled down for an opening tween; their boxes are judged at
            // full size, as they end.
            const platform::Vector3 s = top.transform().localScale();
            if (s.x > 0 && s.y > 0) at.pixelScale /= platform::Vector2(s.x, s.y);
            at.size = {std::abs(label->size().x) * at.pixelScale.x,
                       std::abs(label->size().y) * at.pixelScale.y};
            if (at.size.x < 1 || at.size.y < 1) continue;
            const ui::Label::Fit& fit = label->FitAt(*measure, at);
            const bool caption =
                label->sceneObject().GetComponent<assets::CaptionLabel>() != nullptr;
            std::ostringstream line;
            line << where << ": " << PathOf(label->sceneObject()) << " \"" << label->text()
                 << "\" in " << fit.boxWidth << " x " << fit.boxHeight << " px at "
                 << label->fontSize() << " units: drawn " << fit.width << " x " << fit.height
                 << " at " << fit.size << " px";
            ++checked;
            if (static_cast<float>(fit.size) < game::WindowLimits::kMinLabelPixels)
                tooSmall.push_back(line.str());
            if (fit.width > fit.boxWidth || fit.height > fit.boxHeight)
                overflows.push_back(line.str());
            else if (caption && fit.cut)
                cutCaptions.push_back(line.str() + " as \"" + fit.text + "\"");
            else if (fit.shrunk)
                shrunk.push_back(line.str());
        }
    }
    template <class T>
    static std::vector<T*> Components(platform::SceneObject& top) {
        std::vector<T*> out;
        top.GetComponentsInChildren<T>(out, true);
        return out;
    }

    void CheckEveryTemplate();
    static std::string Join(const std::vector<std::string>& v);

    std::unique_ptr<platform::render::TextRenderer> measure;
    float scale = 0;
    ui::UiRoot* root = nullptr;
    int checked = 0;
    std::vector<std::string> overflows, cutCaptions, shrunk, tooSmall;

  private:
    int savedW_ = 0, savedH_ = 0;
};

// Lays out every UI template in both languages on a canvas of its own, so nothing of the running
// game is touched.
void TemplateTextFitTest::CheckEveryTemplate() {
    StartGame(game::GamePageType::Lobby);
    Step(2);
    measure = std::make_unique<platform::render::TextRenderer>();
    ASSERT_TRUE(measure->IsReady()) << "the game's font (fonts-nanum) is missing";
    platform::SceneObject* canvas = world->CreateObject("FitCanvas");
    root = canvas->AddComponent<ui::UiRoot>();
    scale = root->pixelScale();

    int templates = 0;
    for (game::LangType lang : {game::LangType::En, game::LangType::Kr}) {
        mgr->SetLangType(lang);
        const std::string langName = lang == game::LangType::En ? "en" : "kr";
        // Held: a popup may make its row template itself and drop it with the popup.
        std::map<const platform::ObjectTemplate*, std::shared_ptr<const platform::ObjectTemplate>>
            rows;
        auto instantiate = [&](const platform::ObjectTemplate& tpl, const std::string& where) {
            platform::SceneObject* o = world->Instantiate(&tpl, &canvas->transform());
            ASSERT_NE(o, nullptr) << where;
            // The rows a list builds from its own template.
            for (game::UIPrefabLoader* loader : Components<game::UIPrefabLoader>(*o))
                if (loader->_createPrefab)
                    rows.emplace(loader->_createPrefab.get(), loader->_createPrefab);
            Check(*o, where);
            world->DestroyImmediate(o);
            ++templates;
        };
        for (const std::string& path : platform::Resources::RegisteredPaths()) {
            if (path.rfind("Prefabs/Ui/", 0) != 0) continue;
            auto tpl = platform::Resources::Load<platform::ObjectTemplate>(path);
            if (tpl) instantiate(*tpl, langName + " " + path);
        }
        for (const auto& [ptr, row] : rows) instantiate(*row, langName + " a list row");
    }
    EXPECT_GT(templates, 40) << "the scene UIs, the popups and their rows";
    EXPECT_GT(checked, 100) << "labels with a text in their template";
}

std::string TemplateTextFitTest::Join(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& l : v) s += "\n  " + l;
    return s;
}

TEST_F(TemplateTextFitTest, EveryLabelOfEveryTemplateFitsItsBoxInEnglishAndKorean) {
    CheckEveryTemplate();
    ASSERT_FLOAT_EQ(scale, 0.75f);
    EXPECT_TRUE(overflows.empty()) << overflows.size() << " labels overflow:" << Join(overflows);
    EXPECT_TRUE(cutCaptions.empty())
        << cutCaptions.size() << " captions are cut short:" << Join(cutCaptions);
    if (!shrunk.empty())
        std::cout << shrunk.size() << " labels are drawn smaller to fit:" << Join(shrunk) << "\n";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The smallest window the game allows, with the advert banner's strip under the picture: every
// label is still drawn at a readable size, fitted to its box.
TEST_F(TemplateTextFitTest, EveryLabelIsReadableAtTheSmallestWindow) {
    platform::Screen::SetSize(game::WindowLimits::kMinWidth, game::WindowLimits::kMinHeight);
    platform::Screen::SetReservedBottom(platform::sdk::HouseAds::BannerHeightPx());
    CheckEveryTemplate();
    platform::Screen::SetReservedBottom(0);
    EXPECT_GE(scale, 0.499f) << "the canvas at half size";
    EXPECT_TRUE(tooSmall.empty()) << tooSmall.size() << " labels are drawn below "
                                  << game::WindowLimits::kMinLabelPixels
                                  << " px:" << Join(tooSmall);
    EXPECT_TRUE(overflows.empty()) << overflows.size() << " labels overflow:" << Join(overflows);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
