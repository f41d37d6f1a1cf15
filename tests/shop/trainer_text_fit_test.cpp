// The trainer shop's rows drawn by the real renderer in English and Korean for every arena: the
// benefit lines of each trainer (the fourth gold trainer has four) stay inside their box, under
// the level line and beside the button, instead of running over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_mgr.h"
#include "data/arena_loader.h"
#include "data/resource_mgr.h"
#include "platform/app/application.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "shop/trainer_list_ui.h"
#include "shop/trainer_popup.h"
#include "shop_env.h"
#include "state/inven_info.h"

namespace shop_test {
namespace {

using game::PopupType;
using game::TrainerListUi;
using game::TrainerPopup;

class TrainerTextFitTest : public ShopTest {
  protected:
    std::vector<TrainerListUi*> Rows(const TrainerPopup& popup) const {
        return RowsOnShow(popup.listUis(), [](const TrainerListUi& row) { return row.ListIdx(); });
    }
};

TEST_F(TrainerTextFitTest, BenefitLinesStayInTheirBoxForEveryArenaInBothLanguages) {
    StartGame();
    const std::vector<std::string> arenas = game::ResourceMgr::Instance()->arenaLoader().ids();
    ASSERT_GE(arenas.size(), 2u);
    int fourLines = 0;
    for (game::LangType lang : {game::LangType::En, game::LangType::Kr}) {
        mgr->SetLangType(lang);
        for (const std::string& arena : arenas) {
            SCOPED_TRACE((lang == game::LangType::En ? "en " : "kr ") + arena);
            SetInventory([&](game::InvenData& d) {
                if (!d.GetArena(arena)) d.BuyArena(arena);
                d.UseArena(arena);
            });
            const int32_t idx = Open(PopupType::TrainerPopup);
            auto* popup = Popup<TrainerPopup>(idx);
            ASSERT_NE(popup, nullptr);
            Step(30);  // past the opening tween
            Render(std::string("trainer_text_") + (lang == game::LangType::En ? "en_" : "kr_") +
                   arena);
            const auto rows = Rows(*popup);
            ASSERT_GE(rows.size(), 4u);
            for (TrainerListUi* row : rows) {
                platform::ui::Label* stat = row->_currStatLb.Get();
                platform::ui::Label* level = row->_levelLb.Get();
                ASSERT_NE(stat, nullptr);
                ASSERT_NE(level, nullptr);
                const platform::ui::Label::Fit* fit = stat->lastFit();
                ASSERT_NE(fit, nullptr) << row->trainerId() << ": the benefit lines were not drawn";
                if (std::count(stat->text().begin(), stat->text().end(), '\n') >= 3) ++fourLines;
                EXPECT_LE(fit->width, fit->boxWidth)
                    << row->trainerId() << " \"" << fit->text << "\"";
                EXPECT_LE(fit->height, fit->boxHeight)
                    << row->trainerId() << " \"" << fit->text << "\"";
                // Nothing of the benefit box reaches the level line above it or the button beside
                // it.
                EXPECT_TRUE(stat->CanvasRect().Intersect(level->CanvasRect()).empty())
                    << row->trainerId();
                EXPECT_TRUE(stat->CanvasRect()
                                .Intersect(row->_nextCostBt->sceneObject()
                                               .GetComponent<platform::ui::Widget>()
                                               ->CanvasRect())
                                .empty())
                    << row->trainerId();
            }
            popups().ForceHidePopup();
            Step(2);
        }
    }
    EXPECT_GT(fourLines, 0) << "the shipped trainers include one with four benefit lines";
}

}  // namespace
}  // namespace shop_test
