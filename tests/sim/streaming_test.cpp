// Track streaming: spawning, joining, mirroring, zones, retirement, recentring, clean-up, clouds
// and themes.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_access.hpp>
#include <map>

#include "sim_env.h"

namespace {

using game::GamePageType;
using game::TrackSegment;
using sim_test::MakePiece;
using sim_test::MakeTheme;
using sim_test::RegisterTheme;
using sim_test::Straight;
using sim_test::Vector3;

// Keeps the order of the list, so index i here is the same piece as segs[i]. Each reference is
// dereferenced, so the list must hold live pieces.
std::vector<std::string> Names(const std::vector<platform::Ref<TrackSegment>>& segs) {
    std::vector<std::string> out;
    for (const auto& s : segs) out.push_back(s->sceneObject().name());
    return out;
}

// The sign of the determinant tells mirrored from plain: a scale of (-1, 1, 1) gives -1, and a
// second flip on a child brings it back to +1. The cut to mat3 drops the translation, which plays
// no part.
float Handedness(const platform::Transform& t) {
    return glm::determinant(glm::mat3(t.localToWorldMatrix()));
}

class StreamingTest : public sim_test::SimTest {
  protected:
    platform::Transform& parallax() const { return scene->_parallaxRoot->transform(); }
    // Steps until `pred` holds (at most `limit` frames); false if it never did.
    template <class Pred>
    bool StepUntil(Pred pred, int limit = 20000) {
        // The condition is tested before each step, so one that already holds costs no frame. The
        // return after the loop tests the state left by the last step.
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
};

TEST_F(StreamingTest, TenPiecesAreLaidEndToEndFromTheScenePlacement) {
    // Registered before StartGame so that it takes the place of the fixture's SimA. The piece
    // leaves at x = 3 and turned by 30 degrees, so its successor must be both moved and rotated to
    // fit; straight pieces would not show a missing rotation.
    RegisterTheme("Themes/SimA",
                  MakeTheme({{1000,
                              {MakePiece({"Bend",
                                          {Vector3(0, 0, 0), Vector3(1, 0, 5), Vector3(3, 0, 10)},
                                          {0, 15, 30}})}}},
                            true));
    StartGame(GamePageType::Lobby);
    const auto& segs = scene->segments();
    ASSERT_EQ(segs.size(), 10u);
    EXPECT_NEAR(glm::length(segs[0]->GetPointAt(0).first - scene->transform().position()), 0, 1e-5);
    for (size_t i = 1; i < segs.size(); ++i) {
        const auto [exitPos, exitRot] = segs[i - 1]->GetPointAt(1);
        const auto [entryPos, entryRot] = segs[i]->GetPointAt(0);
        EXPECT_NEAR(glm::length(entryPos - exitPos), 0, 1e-3) << i;
        // A quaternion and its negative are the same rotation, so a dot product of -1 is as good a
        // match as +1.
        EXPECT_NEAR(std::abs(glm::dot(entryRot, exitRot)), 1, 1e-4) << i;
    }
    // The runner starts 2 units into the first piece.
    EXPECT_FLOAT_EQ(scene->currentSegmentDistance(), 2);
}

TEST_F(StreamingTest, TwoTemplatesAlternateStrictlyAndOneRepeats) {
    StartGame(GamePageType::Lobby);  // SimA: PieceA and PieceB
    const auto names = Names(scene->segments());
    // With two templates, strict alternation is the same thing as no two neighbours sharing a
    // name.
    for (size_t i = 1; i < names.size(); ++i) EXPECT_NE(names[i], names[i - 1]) << i;

    // The new theme is picked up by the second StartGame. With a single template the rule against
    // repeats has to give way, or nothing could be laid.
    RegisterTheme("Themes/SimA", MakeTheme({{1000, {Straight("Only")}}}, false));
    StartGame(GamePageType::Lobby);
    for (const auto& n : Names(scene->segments())) EXPECT_EQ(n, "Only");
}

TEST_F(StreamingTest, MirroredPiecesCarryTheirObjectsUnmirrored) {
    StartGame(GamePageType::Lobby);
    // Keyed by x scale; the counts grow with every frame looked at, and just the number of
    // distinct keys matters. The pieces laid first may all share one scale, hence the stepping
    // until a second one turns up.
    std::map<float, int> scales;
    StepUntil([&] {
        for (const auto& s : scene->segments()) scales[s->transform().localScale().x]++;
        return scales.size() == 2;
    });
    ASSERT_EQ(scales.size(), 2u) << "both mirrored and plain pieces are laid";
    for (const auto& s : scene->segments()) {
        const float sx = s->transform().localScale().x;
        EXPECT_TRUE(sx == 1 || sx == -1);
        ASSERT_TRUE(s->objectRoot.IsValid());
        // The object root undoes the flip of its piece: on a piece scaled -1 it is scaled 1 / -1 =
        // -1, and the product is +1. That is why the prop below must have a positive determinant
        // on both kinds of piece.
        EXPECT_FLOAT_EQ(s->objectRoot->transform().localScale().x, 1 / sx);
        platform::Transform* prop = s->objectRoot->transform().Find("Prop");
        ASSERT_NE(prop, nullptr);
        EXPECT_GT(Handedness(*prop), 0)
            << "a prop on a " << (sx < 0 ? "mirrored" : "plain") << " piece";
    }
}

TEST_F(StreamingTest, OnAMirroredCurveTheRunnerFacesAlongTheMirroredPath) {
    // A piece curving right: on a mirrored copy it curves left, and so must the runner's facing.
    RegisterTheme(
        "Themes/SimA",
        MakeTheme({{1000, {MakePiece({"Bend", {Vector3(0, 0, 0), Vector3(5, 0, 5)}, {45, 45}})}}},
                  false));
    StartGame(GamePageType::Lobby);
    for (const auto& s : scene->segments()) {
        // The path is a straight diagonal, so the chord between two inner samples is its direction
        // at either of them. Mirrored, the path runs to (-5, 0, 5); a facing left at +45 degrees
        // would then be square to it and the dot product 0 instead of 1.
        const auto [a, rot] = s->GetPointAt(0.25f);
        const auto [b, unused] = s->GetPointAt(0.75f);
        const Vector3 along = glm::normalize(b - a);
        const Vector3 facing = rot * platform::math::kForward;
        EXPECT_NEAR(glm::dot(along, facing), 1, 1e-4) << "scale " << s->transform().localScale().x;
    }
}

TEST_F(StreamingTest, AZeroLengthZoneLastsUntilTheFirstPieceSpawnedAfterAnyMovement) {
    RegisterTheme("Themes/SimA",
                  MakeTheme({{0, {Straight("Z0")}}, {1000, {Straight("Z1")}}}, false));
    StartGame(GamePageType::Lobby);
    // All ten pieces are laid before the runner has covered any distance, so even a zone of length
    // 0 has not yet been passed.
    for (const auto& n : Names(scene->segments())) EXPECT_EQ(n, "Z0");
    // The runner starts 2 units in, so the first 10-unit piece retires after about 8 units of
    // running.
    ASSERT_TRUE(StepUntil([&] { return scene->pastSegments().size() == 1; }));
    Step();  // the retired piece is replaced at the next top-up
    EXPECT_EQ(scene->currentZone(), 1);
    EXPECT_EQ(scene->segments().back()->sceneObject().name(), "Z1");
    // Nine old pieces are left after the retirement, at indexes 0 to 8; the replacement at index 9
    // is the first from the new zone.
    EXPECT_EQ(scene->segments()[8]->sceneObject().name(), "Z0");
}

TEST_F(StreamingTest, ZonesFollowEachOtherAndWrapAround) {
    RegisterTheme("Themes/SimA", MakeTheme({{15, {Straight("A")}}, {15, {Straight("B")}}}, false));
    StartGame(GamePageType::Lobby);
    std::vector<std::string> laid;
    // A changed last piece means a new one was laid. At most one piece retires per frame, so
    // comparing once per step misses none. The ten pieces of the start are not in the list.
    platform::Ref<TrackSegment> last = scene->segments().back();
    for (int i = 0; i < 60 * 30; ++i) {
        Step();
        if (scene->segments().back() != last) {
            last = scene->segments().back();
            laid.push_back(last->sceneObject().name());
        }
    }
    // Zone distance grows 10/60 per frame; zones of 15 units hold about two pieces each.
    ASSERT_GT(laid.size(), 8u);
    EXPECT_NE(std::find(laid.begin(), laid.end(), "A"), laid.end());
    EXPECT_NE(std::find(laid.begin(), laid.end(), "B"), laid.end());
    // Looking for A from the first B onwards proves a return to the first zone, which an A laid
    // before that B would not.
    const auto firstB = std::find(laid.begin(), laid.end(), "B");
    EXPECT_NE(std::find(firstB, laid.end(), "A"), laid.end()) << "back to the first zone";
}

// A zone's distance starts again when the next zone begins: every zone of 35 units holds a run of
// three or four pieces of 10 (were it kept, each later zone would hold one piece).
TEST_F(StreamingTest, EachZoneHoldsItsOwnLengthOfPieces) {
    RegisterTheme(
        "Themes/SimA",
        MakeTheme({{35, {Straight("A")}}, {35, {Straight("B")}}, {35, {Straight("C")}}}, false));
    StartGame(GamePageType::Lobby);
    std::vector<std::string> laid;
    platform::Ref<TrackSegment> last = scene->segments().back();
    // 3600 frames at 10 units a second make 600 units, about 60 pieces, enough for several rounds
    // of the three zones.
    for (int i = 0; i < 60 * 60; ++i) {
        Step();
        if (scene->segments().back() != last) {
            last = scene->segments().back();
            laid.push_back(last->sceneObject().name());
        }
    }
    std::vector<size_t> runs;  // lengths of the runs of one name, the first and last left out
    // The index runs one past the end so that the last run is closed too; the size test comes
    // first and keeps laid[i] in range. For A A B B B C, the change at 2 has start 0 and is
    // dropped, the change at 5 records 5 - 2 = 3, and the end drops C.
    for (size_t i = 0, start = 0; i <= laid.size(); ++i) {
        if (i == laid.size() || laid[i] != laid[start]) {
            // The first run may have begun among the pieces laid at the start, and the last is cut
            // off by the end of the test, so neither has a full length.
            if (start > 0 && i < laid.size()) runs.push_back(i - start);
            start = i;
        }
    }
    ASSERT_GE(runs.size(), 4u) << "the zones went round";
    for (size_t n : runs) {
        EXPECT_GE(n, 3u);
        EXPECT_LE(n, 5u);
    }
}

TEST_F(StreamingTest, AtMostOnePieceRetiresPerFrame) {
    // Pieces of 0.1 units at 40 units a second: several are passed in every frame.
    RegisterTheme("Themes/SimRace", MakeTheme({{1000, {Straight("Tiny", 0.1f)}}}, false));
    // The 40 raises the speed from 10 to 40, about 0.67 units a frame, or more than six pieces of
    // 0.1. The table has to be written before StartGame, since tables load on first use.
    WriteTable("base-stat", R"({"base-stat": {
      "bs_field": {"index": 1, "baseBenefits": "2,5,40,100,100", "benefitFactors": "1,1,1,1,1",
                   "benefitMultipliers": "1,1,0.5,1,1", "baseCost": "10,10,10,10,10",
                   "costMultiplier": "1,1,1,1,1", "exp": 1, "racePrice": 10}}})");
    StartGame(GamePageType::Stage);  // a race keeps its past pieces, so they can be counted
    // StartGame has already stepped a frame, so the count is taken from here and not assumed to be
    // zero.
    size_t past = scene->pastSegments().size();
    for (int i = 0; i < 20; ++i) {
        Step();
        // Exactly one more each frame, although the runner has passed several: the rest wait for
        // later frames.
        EXPECT_EQ(scene->pastSegments().size(), past + 1);
        past = scene->pastSegments().size();
        EXPECT_EQ(scene->segments().size(), 9u);  // topped up again at the start of the next frame
    }
}

TEST_F(StreamingTest, RetiredPiecesAreRemovedBehindTheRunnerInTheLobbyOnly) {
    StartGame(GamePageType::Lobby);
    std::vector<platform::Ref<TrackSegment>> retired;
    for (int i = 0; i < 60 * 20; ++i) {
        Step();
        // Gathers every piece in the order it retired, so the front is the oldest. A piece stays
        // in the past list for about 50 units, some five seconds, so looking once a frame catches
        // it.
        for (const auto& s : scene->pastSegments())
            if (std::find(retired.begin(), retired.end(), s) == retired.end()) retired.push_back(s);
    }
    ASSERT_GT(retired.size(), 12u);  // 200 units of 10-unit pieces
    // The oldest piece lies far more than 50 units back by now, so its object is destroyed and the
    // reference no longer valid.
    EXPECT_FALSE(retired.front().IsValid());
    EXPECT_LE(scene->pastSegments().size(), 7u);  // what lies within 50 units behind
    // Pieces behind the runner have a negative z difference, and the removal distance is a
    // negative offset as well. The 10 allows for the piece's own length, since its position is
    // that of its entry.
    for (const auto& s : scene->pastSegments())
        EXPECT_GE(s->transform().position().z - runner().transform().position().z,
                  scene->_segmentRemovalDistance - 10);

    StartGame(GamePageType::Stage);
    Step(60 * 20);
    EXPECT_GE(scene->pastSegments().size(), 9u);  // 200 units of 20-unit pieces, all kept
    for (const auto& s : scene->pastSegments()) EXPECT_TRUE(s.IsValid());
}

TEST_F(StreamingTest, RecentringKeepsTheTrackPointAndShiftsEverythingAlike) {
    StartGame(GamePageType::Lobby);
    // Waits for the full set of clouds, so that none is added for want of number while the
    // positions are being compared.
    ASSERT_TRUE(StepUntil([&] { return parallax().childCount() == 5; }, 5));
    for (int frame = 0; frame < 60 * 30; ++frame) {
        // The frame of the recentring is not known beforehand, so positions are noted before every
        // step. The current piece goes in first, and before.front() is used below to measure the
        // shift.
        std::vector<std::pair<platform::Ref<TrackSegment>, Vector3>> before;
        for (const auto& s : scene->segments()) before.emplace_back(s, s->transform().position());
        for (const auto& s : scene->pastSegments())
            before.emplace_back(s, s->transform().position());
        std::vector<Vector3> clouds;
        for (auto* c : parallax().children()) clouds.push_back(c->position());
        const platform::Ref<TrackSegment> first = scene->segments().front();
        const float runnerZ = runner().transform().position().z;
        Step();
        // Normal running adds about 0.17 units a frame, so a drop of more than 50 can be nothing
        // but a recentring.
        if (runner().transform().position().z > runnerZ - 50) continue;  // not this frame

        // The runner's point is the same point of the same piece, now at the origin.
        ASSERT_TRUE(scene->segments().front() == first || scene->pastSegments().back() == first);
        // The distance into the current piece must survive the shift, so looking up the same
        // distance on the moved track has to give the origin, where the runner now stands.
        const auto point =
            scene->segments().front()->GetPointAtInWorldUnit(scene->currentSegmentDistance()).first;
        EXPECT_NEAR(glm::length(point), 0, 1e-3);
        EXPECT_NEAR(glm::length(runner().transform().position()), 0, 1e-3);
        const Vector3 shift = before.front().second - before.front().first->transform().position();
        EXPECT_GT(glm::length(shift), 100);
        // A reference that is no longer valid belongs to a piece removed during this very step and
        // has no new position to compare.
        for (const auto& [seg, pos] : before)
            if (seg) {
                EXPECT_NEAR(glm::length(pos - seg->transform().position() - shift), 0, 1e-3);
            }
        // Clouds moved by the same shift, less their parallax drift (equal for all).
        ASSERT_GE(parallax().childCount(), clouds.size());
        // Parallax drift adds a little to the clouds' shift, so the first cloud may differ from
        // the track by up to 1 unit. The others are then held to the first cloud's shift within
        // 0.001.
        const Vector3 cloudShift = clouds[0] - parallax().GetChild(0)->position();
        EXPECT_NEAR(glm::length(cloudShift - shift), 0, 1);
        for (size_t i = 0; i < clouds.size(); ++i)
            EXPECT_NEAR(glm::length(clouds[i] - parallax().GetChild(i)->position() - cloudShift), 0,
                        1e-3);
        // One recentring is enough; the failure below is reached when none came within 300 units
        // of running.
        return;
    }
    FAIL() << "no recentring in 30 s of running";
}

TEST_F(StreamingTest, ARaceIsNeverRecentred) {
    StartGame(GamePageType::Stage);
    // The lobby would have been brought back to the origin well before this distance, so a z above
    // 200 shows that no shift took place.
    Step(60 * 25);  // 250 units
    EXPECT_GT(runner().transform().position().z, 200);
}

TEST_F(StreamingTest, CloudsAreKeptUpAndRemovedWhenFarBehind) {
    StartGame(GamePageType::Lobby);
    ASSERT_EQ(parallax().childCount(), 5u);
    for (size_t i = 1; i < 5; ++i) {
        const float gap =
            parallax().GetChild(i)->position().z - parallax().GetChild(i - 1)->position().z;
        EXPECT_NEAR(gap, 15, 1.01) << i;  // spacing 15 with a spread of 1
    }
    std::vector<platform::Ref<platform::SceneObject>> firstClouds;
    // References to the objects are kept, not the transform pointers, because the clouds are
    // destroyed during the run and their validity is tested afterwards.
    for (auto* c : parallax().children()) firstClouds.emplace_back(&c->sceneObject());
    Step(60 * 60);
    EXPECT_EQ(parallax().childCount(), 5u);
    EXPECT_FALSE(firstClouds.front().IsValid());
}

TEST_F(StreamingTest, ThemeLoadShowsItsSkyAndReplacesTheDistantViewAtOnce) {
    StartGame(GamePageType::Lobby);
    platform::Ref<platform::SceneObject> oldView = scene->distantViewObj();
    ASSERT_TRUE(oldView.IsValid());
    EXPECT_EQ(oldView->transform().parent(), &scene->_environmentRoot->transform());
    scene->LoadTheme("Themes/SimC");
    // No frame is stepped between the load and this check, so the old view must be gone when
    // LoadTheme returns.
    EXPECT_FALSE(oldView.IsValid());
    ASSERT_NE(scene->distantViewObj(), nullptr);
    EXPECT_EQ(scene->_skyMeshFilter->mesh, scene->currentTheme()->skyMesh);
    // Pieces already laid keep their look; new ones come from the new theme.
    EXPECT_EQ(scene->segments().back()->sceneObject().name().substr(0, 5), "Piece");
    ASSERT_TRUE(
        StepUntil([&] { return scene->segments().back()->sceneObject().name() == "PieceC"; }, 600));
}

TEST_F(StreamingTest, ALiveThemeChangeToFewerZonesStartsAtTheFirstZone) {
    // A track table with one row makes the lobby start on the theme with three zones of 30 units.
    WriteTable("track",
               R"({"track": {"tk1": {"index": 1, "minLv": 1, "themePath": "Themes/SimB"}}})");
    StartGame(GamePageType::Lobby);
    // Zone index 2 does not exist in a theme of one zone, so the load itself must set the index
    // back; it is checked before any step.
    ASSERT_TRUE(StepUntil([&] { return scene->currentZone() == 2; }));
    scene->LoadTheme("Themes/SimC");  // one zone
    EXPECT_EQ(scene->currentZone(), 0);
    Step(600);
    EXPECT_EQ(scene->segments().size(), 10u);
    EXPECT_EQ(scene->segments().back()->sceneObject().name(), "PieceC");
}

TEST_F(StreamingTest, AThemePathThatNamesNothingLeavesNoTrackAndTheRunGoesOn) {
    WriteTable("track",
               R"({"track": {"tk1": {"index": 1, "minLv": 1, "themePath": "Themes/Missing"}}})");
    StartGame(GamePageType::Lobby);
    EXPECT_EQ(scene->currentTheme(), nullptr);
    // Asserted, not expected, because errors[0] is read next. The message must name both the
    // missing path and the arena.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Themes/Missing"), std::string::npos);
    EXPECT_NE(errors[0].find("field"), std::string::npos);
    EXPECT_TRUE(scene->segments().empty());
    EXPECT_EQ(scene->distantViewObj(), nullptr);
    // 11 seconds make 110 units, just past the payout at 100, which shows that distance and
    // earnings do not depend on a track.
    Step(60 * 11);  // the run still earns
    EXPECT_GT(info->invenInfo().Balance(), 0);
    // Still one error after 660 frames: the missing theme is not reported again each time pieces
    // are wanted.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(StreamingTest, ABrokenThemeIsReportedOnceAndLaysNoTrack) {
    struct Case {
        const char* what;
        std::vector<game::ThemeZone> zones;
    };
    const std::vector<Case> cases = {
        {"no zones", {}},
        {"a zone without pieces", {{10, {}}}},
        {"a piece without a TrackSegment", {{10, {sim_test::NamedObject("NotAPiece")}}}},
    };
    // Each case registers its theme before a new start. Errors are cleared first, so the count of
    // one belongs to this case alone, and the trace names the case in a failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        RegisterTheme("Themes/SimA", MakeTheme(c.zones, true));
        StartGame(GamePageType::Lobby);
        Step(30);
        EXPECT_TRUE(scene->segments().empty());
        EXPECT_EQ(errors.size(), 1u);
        // The template does build an object before the lack of a TrackSegment can be noticed; that
        // object must not stay behind in the world.
        EXPECT_EQ(world->Find("NotAPiece"), nullptr);
    }
}

}  // namespace
