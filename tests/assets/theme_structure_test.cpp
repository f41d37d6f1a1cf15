// The structure the streaming relies on, for every theme of the tables: zones with pieces, pieces
// with a measured path of at least two points, race courses straight along z, props that follow
// a mirrored piece's road.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "asset_env.h"
#include "assets/segment_props.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "sim/theme_data.h"
#include "sim/track_segment.h"

namespace {

using platform::Vector3;

class ThemeStructureTest : public asset_test::AssetTest {
  protected:
    void SetUp() override {
        AssetTest::SetUp();
        world = std::make_unique<platform::World>();
    }
    // Every piece of the theme, built once at the origin; fn(segment) per piece.
    template <class Fn>
    void ForEachPiece(const game::ThemeData& theme, Fn fn) {
        for (const auto& zone : theme.zones) {
            for (const auto& tpl : zone.segmentTemplates) {
                platform::SceneObject* obj =
                    world->Instantiate(tpl.get(), Vector3(0), platform::math::Identity());
                ASSERT_NE(obj, nullptr);
                auto* seg = obj->GetComponent<game::TrackSegment>();
                ASSERT_NE(seg, nullptr) << obj->name();
                fn(*seg);
                world->DestroyImmediate(obj);
            }
        }
    }
};

TEST_F(ThemeStructureTest, EveryThemeHasZonesOfMeasuredPieces) {
    std::vector<std::string> all = tables.lobbyThemes;
    all.insert(all.end(), tables.raceThemes.begin(), tables.raceThemes.end());
    for (const std::string& path : all) {
        SCOPED_TRACE(path);
        auto theme = platform::Resources::Load<game::ThemeData>(path);
        ASSERT_NE(theme, nullptr);
        ASSERT_FALSE(theme->zones.empty());
        EXPECT_FALSE(theme->cloudTemplates.empty());
        EXPECT_NE(theme->skyMesh, nullptr);
        EXPECT_NE(theme->distantViewTemplate, nullptr);
        for (const auto& zone : theme->zones) {
            EXPECT_GT(zone.length, 0);
            EXPECT_GE(zone.segmentTemplates.size(), 1u);
        }
        ForEachPiece(*theme, [&](game::TrackSegment& seg) {
            ASSERT_TRUE(seg.pathParent.IsValid());
            EXPECT_GE(seg.pathParent->transform().childCount(), 2u) << seg.sceneObject().name();
            EXPECT_GT(seg.worldLength(), 5.0f);
            ASSERT_TRUE(seg.objectRoot.IsValid());
            EXPECT_TRUE(seg.objectRoot->transform().IsChildOf(seg.transform()));
        });
    }
}

// Racers run at world z beside a runner who follows the pieces, so a race course must be
// straight along z from the origin; the lobby's own tracks bend.
TEST_F(ThemeStructureTest, RaceCoursesRunStraightAlongZAndLobbyTracksBend) {
    for (const std::string& path : tables.raceThemes) {
        SCOPED_TRACE(path);
        auto theme = platform::Resources::Load<game::ThemeData>(path);
        ASSERT_NE(theme, nullptr);
        ForEachPiece(*theme, [&](game::TrackSegment& seg) {
            float lastZ = -1;
            for (const platform::Transform* p : seg.pathParent->transform().children()) {
                EXPECT_NEAR(p->position().x, 0, 1e-4f) << seg.sceneObject().name();
                EXPECT_NEAR(p->position().y, 0, 1e-4f);
                EXPECT_GT(p->position().z, lastZ);
                lastZ = p->position().z;
                const Vector3 f = p->rotation() * Vector3(0, 0, 1);
                EXPECT_NEAR(f.z, 1, 1e-4f);
            }
        });
    }
    for (const std::string& path : tables.lobbyThemes) {
        auto theme = platform::Resources::Load<game::ThemeData>(path);
        ASSERT_NE(theme, nullptr);
        int bends = 0;
        ForEachPiece(*theme, [&](game::TrackSegment& seg) {
            float maxX = 0;
            for (const platform::Transform* p : seg.pathParent->transform().children())
                maxX = std::max(maxX, std::fabs(p->position().x));
            if (maxX > 1) ++bends;
            // Pieces leave heading along z again, so the figures' formation offsets hold.
            const Vector3 exit =
                seg.pathParent->transform().children().back()->rotation() * Vector3(0, 0, 1);
            EXPECT_NEAR(exit.z, 1, 1e-4f) << path;
        });
        EXPECT_GE(bends, 1) << path;
    }
}

// x of the centre of a mesh's vertices.
float CentreX(const platform::render::Mesh& m) {
    float sum = 0;
    for (const auto& p : m.positions) sum += p.x;
    return m.positions.empty() ? 0 : sum / static_cast<float>(m.positions.size());
}

TEST_F(ThemeStructureTest, PropsOfAMirroredPieceStandBesideItsMirroredRoad) {
    auto theme = platform::Resources::Load<game::ThemeData>(tables.lobbyThemes.front());
    ASSERT_NE(theme, nullptr);
    int checked = 0;
    ForEachPiece(*theme, [&](game::TrackSegment& seg) {
        auto* props = seg.objectRoot->GetComponent<assets::SegmentProps>();
        ASSERT_NE(props, nullptr);
        auto* lit = props->litRenderer.Get();
        ASSERT_NE(lit, nullptr);
        const float unmirrored = CentreX(*lit->mesh);
        // The streaming's mirror: the piece flips, its object root is counter-scaled.
        seg.transform().SetLocalScale(Vector3(-1, 1, 1));
        seg.objectRoot->transform().SetLocalScale(Vector3(-1, 1, 1));
        props->Refresh();
        EXPECT_TRUE(props->mirrored());
        const float mirrored = CentreX(*lit->mesh);
        if (std::fabs(unmirrored) > 0.5f) {
            // The props cross to the other side; only their own (unmirrored) shapes differ.
            EXPECT_NEAR(mirrored, -unmirrored, 0.1f * std::fabs(unmirrored))
                << seg.sceneObject().name();
            ++checked;
        }
        // Seen in the world the props keep their shape: the two scales cancel.
        const auto world = lit->transform().localToWorldMatrix();
        EXPECT_GT(glm::determinant(glm::mat3(world)), 0) << seg.sceneObject().name();
    });
    EXPECT_GT(checked, 0);
}

}  // namespace
