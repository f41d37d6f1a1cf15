// Figures that run together are told apart: the trainers of an arena and the racers of a race
// wear different shirts, and a character wears its record's colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "asset_env.h"
#include "data/arena.h"
#include "data/arena_loader.h"
#include "data/character.h"
#include "data/character_loader.h"
#include "data/race.h"
#include "data/race_loader.h"
#include "data/racer.h"
#include "data/racer_loader.h"
#include "data/resource_mgr.h"
#include "data/trainer.h"
#include "data/trainer_loader.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace {

// Reads colours off the finished models rather than the tables: Shirt builds a figure from its
// template and measures its torso mesh, and ExpectApart compares the shirts of one group.
class FigureColoursTest : public asset_test::AssetTest {
  protected:
    void SetUp() override {
        AssetTest::SetUp();
        // An empty world is enough, because the figures come straight from their templates and no
        // game scene is loaded.
        world = std::make_unique<platform::World>();
    }
    // The shirt: the colour covering the most surface of the torso.
    glm::vec4 Shirt(const std::string& path) {
        auto tpl = platform::Resources::Load<platform::ObjectTemplate>(path);
        // EXPECT and a return instead of ASSERT: the ASSERT macros need a function that returns
        // void.
        EXPECT_NE(tpl, nullptr) << path;
        if (!tpl) return {};
        platform::SceneObject* obj = world->Instantiate(tpl.get());
        platform::Transform* torso = nullptr;
        // Depth-first search with an explicit stack, ending at the first object named "Torso" at
        // whatever depth it hangs.
        std::vector<platform::Transform*> open = {&obj->transform()};
        while (!open.empty() && !torso) {
            platform::Transform* t = open.back();
            open.pop_back();
            if (t->sceneObject().name() == "Torso") torso = t;
            for (platform::Transform* c : t->children()) open.push_back(c);
        }
        EXPECT_NE(torso, nullptr) << path;
        glm::vec4 best{0};
        if (torso) {
            const platform::render::Mesh& m =
                *torso->sceneObject().GetComponent<platform::MeshRenderer>()->mesh;
            std::vector<std::pair<glm::vec4, float>> areas;
            // The bound i + 2 drops an incomplete triangle at the end: 7 indices give the
            // triangles at 0 and 3 only.
            for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                                c = m.positions[m.indices[i + 2]];
                // The length of the cross product is twice the triangle's area. The factor is the
                // same for each triangle, so it does not change which colour wins.
                const float area = glm::length(glm::cross(b - a, c - a));
                // The first corner's colour stands for the whole triangle. Colours are then
                // matched exactly, so two nearly equal shades are summed apart.
                const glm::vec4 colour = m.colors[m.indices[i]];
                auto it = std::find_if(areas.begin(), areas.end(),
                                       [&](const auto& e) { return e.first == colour; });
                if (it == areas.end())
                    areas.emplace_back(colour, area);
                else
                    it->second += area;
            }
            // The strict comparison keeps the colour met first when two cover the same area.
            float bestArea = 0;
            for (const auto& [colour, area] : areas)
                if (area > bestArea) bestArea = area, best = colour;
        }
        // Removed at once, so that figures do not pile up in the world over the many calls of one
        // test.
        world->DestroyImmediate(obj);
        return best;
    }
    // Compares each pair once, by distance in red, green and blue with alpha left out. (0.8, 0.2,
    // 0.2) and (0.8, 0.3, 0.2) are 0.1 apart and fail; (0.8, 0.3, 0.3) is about 0.14 from the
    // first and passes. A group of one has no pair to check.
    static void ExpectApart(const std::vector<glm::vec4>& shirts, const std::string& group) {
        for (size_t i = 0; i < shirts.size(); ++i)
            for (size_t j = i + 1; j < shirts.size(); ++j)
                EXPECT_GT(glm::length(glm::vec3(shirts[i] - shirts[j])), 0.12f)
                    << group << ": " << i << " and " << j;
    }
};

TEST_F(FigureColoursTest, GroupsThatRunTogetherWearDifferentShirts) {
    game::ResourceMgr* res = game::ResourceMgr::Instance();
    for (const auto& rec : res->arenaLoader().records()) {
        // The loader hands out records through a common base type; the cast relies on this loader
        // holding arenas.
        const auto& arena = static_cast<const game::Res::Arena&>(*rec);
        std::vector<glm::vec4> shirts;
        for (const std::string& id : arena._trainers)
            shirts.push_back(Shirt(res->trainerLoader().GetData(id)->_pfPath));
        ExpectApart(shirts, arena._id);
    }
    for (const auto& rec : res->raceLoader().records()) {
        const auto& race = static_cast<const game::Res::Race&>(*rec);
        std::vector<glm::vec4> shirts;
        for (const std::string& id : race._racers)
            shirts.push_back(Shirt(res->racerLoader().GetData(id)->_pfPath));
        ExpectApart(shirts, race._id);
    }
}

// Characters never run together (one is the runner), so only their colour is checked.
TEST_F(FigureColoursTest, ACharacterWearsItsRecordColour) {
    game::ResourceMgr* res = game::ResourceMgr::Instance();
    for (const auto& rec : res->characterLoader().records()) {
        const auto& c = static_cast<const game::Res::Character&>(*rec);
        const glm::vec4 shirt = Shirt(c._pfPath);
        const glm::vec3 record(c._color.r, c._color.g, c._color.b);
        // The tolerance leaves room for rounding: one channel off by 1/255, about 0.004, passes,
        // while 0.02 fails.
        EXPECT_LT(glm::length(glm::vec3(shirt) - record), 0.01f) << c._id;
    }
}

}  // namespace
