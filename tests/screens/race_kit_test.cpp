// The player's runner is the only one of its colour on the race line: whichever character the
// player runs as and whichever race the arena holds, no rival's shirt looks like the player's.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/arena.h"
#include "data/arena_loader.h"
#include "data/character.h"
#include "data/character_loader.h"
#include "data/resource_mgr.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "screens_env.h"
#include "sim/character.h"
#include "sim/character_controller.h"
#include "state/inven_info.h"
#include "state/store_info.h"

namespace {

using game::GamePageType;

// Shirts closer than this (RGB distance) read as one colour on the track.
constexpr float kApart = 0.3f;

class RaceKitTest : public screens_test::ScreenTest {
  protected:
    // The race as the lobby's race button starts it: the page type set, the scene reloaded.
    void ToTheRace() {
        info->SetGamePageType(GamePageType::Stage);
        mgr->MoveScene(std::string(game::ConstHelper::kGameScene), false);
        Step(8);
        scene = world->FindObjectOfType<game::GameScene>();
        ASSERT_NE(scene, nullptr);
    }
    // The shirt a figure is drawn with: the colour covering the most surface of its torso.
    static glm::vec3 Shirt(const game::CharacterController* figure) {
        const game::Character* model = figure ? figure->_character.Get() : nullptr;
        EXPECT_NE(model, nullptr);
        if (!model) return {};
        std::vector<platform::MeshRenderer*> renderers;
        model->sceneObject().GetComponentsInChildren<platform::MeshRenderer>(renderers, true);
        const auto torso = std::find_if(renderers.begin(), renderers.end(), [](const auto* r) {
            return r->sceneObject().name() == "Torso";
        });
        EXPECT_NE(torso, renderers.end());
        if (torso == renderers.end() || !(*torso)->mesh) return {};
        const platform::render::Mesh& m = *(*torso)->mesh;
        std::vector<std::pair<glm::vec3, float>> areas;
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                            c = m.positions[m.indices[i + 2]];
            const float area = glm::length(glm::cross(b - a, c - a));
            const glm::vec3 colour = m.colors[m.indices[i]];
            auto it = std::find_if(areas.begin(), areas.end(),
                                   [&](const auto& e) { return e.first == colour; });
            if (it == areas.end())
                areas.emplace_back(colour, area);
            else
                it->second += area;
        }
        const auto best =
            std::max_element(areas.begin(), areas.end(),
                             [](const auto& x, const auto& y) { return x.second < y.second; });
        return best == areas.end() ? glm::vec3{} : best->first;
    }
};

TEST_F(RaceKitTest, NoRivalWearsThePlayersShirtWhateverTheRunnerAndTheRace) {
    Boot(GamePageType::Lobby);
    game::ResourceMgr* res = game::ResourceMgr::Instance();
    std::vector<const game::Res::Arena*> arenas;
    for (const auto& rec : res->arenaLoader().records())
        arenas.push_back(static_cast<const game::Res::Arena*>(rec.get()));
    std::sort(arenas.begin(), arenas.end(),
              [](const auto* a, const auto* b) { return a->_resIdx < b->_resIdx; });
    std::vector<const game::Res::Character*> characters;
    for (const auto& rec : res->characterLoader().records())
        characters.push_back(static_cast<const game::Res::Character*>(rec.get()));
    ASSERT_GE(arenas.size(), 2u);
    ASSERT_GE(characters.size(), 2u);

    for (const game::Res::Arena* arena : arenas) {
        if (!info->invenInfo().HasArena(arena->_id)) {
            info->invenInfo().AddMoney(game::MoneyType::Gold, arena->_unlockCost);
            info->invenInfo().BuyArena(arena->_id);
        }
        ASSERT_EQ(info->invenInfo().CurrArena(), arena->_id);  // the race is the current arena's
        for (const game::Res::Character* c : characters) {
            SCOPED_TRACE(arena->_id + " with " + c->_id);
            info->storeInfo().AddCharacter(c->_resIdx);
            info->storeInfo().UseCharacter(c->_resIdx);
            ToTheRace();
            const glm::vec3 own = Shirt(scene->_characterController.Get());
            const glm::vec3 record(c->_color.r, c->_color.g, c->_color.b);
            EXPECT_LT(glm::length(own - record), 0.01f)
                << "the player's runner keeps its own colour";
            ASSERT_FALSE(scene->npcCtrls().empty());
            std::vector<glm::vec3> rivals;
            for (const auto& npc : scene->npcCtrls()) {
                ASSERT_TRUE(npc);
                rivals.push_back(Shirt(npc.Get()));
                EXPECT_GT(glm::length(rivals.back() - own), kApart) << "rival " << rivals.size();
            }
            // The rivals stay apart from one another too.
            for (size_t i = 0; i < rivals.size(); ++i)
                for (size_t j = i + 1; j < rivals.size(); ++j)
                    EXPECT_GT(glm::length(rivals[i] - rivals[j]), 0.12f)
                        << "rivals " << i << " and " << j;
        }
    }
}

}  // namespace
