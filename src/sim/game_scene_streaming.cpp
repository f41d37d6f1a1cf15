// GameScene: track streaming, clouds and themes.
//
// Ten pieces are kept ahead of the runner; the runner moves along the first; a passed piece
// retires to _pastSegments and is destroyed once far enough behind (lobby only). In the lobby
// the whole world shifts back to the origin when the runner's track point leaves a radius of
// 100 units, so float coordinates stay exact however long the run goes.
//
// Section index: themes; track top-up; cloud top-up; runner and track movement.

#include <algorithm>

#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "sim/game_scene.h"
#include "sim/scene_module.h"

namespace game {

using platform::Quaternion;
using platform::Vector3;
namespace math = platform::math;

// ---- Themes -------------------------------------------------------------------------------

void GameScene::LoadTheme(const std::string& themePath) {
    auto theme = platform::Resources::Load<ThemeData>(themePath);
    // A new theme gets a fresh chance to lay track, even if the one before it was faulty.
    _trackFault = false;
    _currentThemePath = themePath;
    if (!theme) {
        _currentTheme.reset();
        platform::Debug::LogError("scene: no theme at \"" + themePath + "\" (arena \"" +
                                  ArenaIdForLog() + "\"); the run goes on without a track");
        return;
    }
    _currentTheme = std::move(theme);
    // Themes of one arena may differ in zone count; an index the new theme lacks starts over.
    if (_currentZone >= static_cast<int32_t>(_currentTheme->zones.size())) {
        // If the runner was in zone 2 and the new theme has two zones (0 and 1), the run goes on
        // from zone 0. A theme with no zones also ends at 0, and SpawnSegment reports it before
        // indexing.
        _currentZone = 0;
        _currentZoneDistance = 0;
    }
    if (auto* sky = _skyMeshFilter.Get()) sky->mesh = _currentTheme->skyMesh;
    if (auto* old = _distantViewObj.Get()) world().DestroyImmediate(old);
    _distantViewObj.Reset();
    if (_currentTheme->distantViewTemplate) {
        // Without an environment root the distant view is instantiated with a null parent.
        platform::Transform* env = _environmentRoot ? &_environmentRoot->transform() : nullptr;
        _distantViewObj = world().Instantiate(_currentTheme->distantViewTemplate.get(), env);
    }
}

void GameScene::ReloadArena(const std::string& themePath) {
    ResetCharacter();
    LoadTheme(themePath);
    // LoadTheme keeps a zone index that still fits, as it also serves a switch in mid-run. A
    // reload starts over, so the zone is reset here whatever the theme.
    _currentZone = 0;
    _currentZoneDistance = 0;
    // The runner starts this far into the first piece, not at its entry.
    _currentSegmentDistance = CharacterController::StartingPosition.z;
    if (auto* clouds = _parallaxRoot.Get(); clouds && HasClouds()) {
        for (platform::Transform* child : clouds->transform().children())
            world().Destroy(&child->sceneObject());
    }
    for (auto& seg : _segments)
        if (auto* s = seg.Get()) s->Cleanup();
    // Emptying the list makes the next TopUpTrack lay its first piece at the scene object's own
    // placement.
    _segments.clear();
    for (auto& seg : _pastSegments)
        if (auto* s = seg.Get()) s->Cleanup();
    _pastSegments.clear();
}

bool GameScene::HasClouds() const {
    return _currentTheme && !_currentTheme->cloudTemplates.empty();
}

// ---- Track top-up ---------------------------------------------------------------------------

void GameScene::TopUpTrack() {
    // A failed spawn ends the loop, since trying again in the same frame could go on forever.
    while (static_cast<int32_t>(_segments.size()) < _desiredSegmentCount)
        if (!SpawnSegment()) return;
}

bool GameScene::SpawnSegment() {
    if (!_currentTheme || _trackFault) return false;
    const auto& zones = _currentTheme->zones;
    if (zones.empty()) return TrackFault("has no zones");
    // The zone distance counts what the runner has covered, not what has been laid. A new zone
    // therefore begins at the far end of the pieces already in place, and the runner reaches it
    // only after passing those.
    if (_currentZoneDistance > static_cast<float>(zones[_currentZone].length)) {
        _currentZone = (_currentZone + 1) % static_cast<int32_t>(zones.size());
        _currentZoneDistance = 0;
    }
    const auto& templates = zones[_currentZone].segmentTemplates;
    const int32_t n = static_cast<int32_t>(templates.size());
    if (n == 0) return TrackFault("has a zone without pieces");

    int32_t k = platform::Random::Range(0, n);
    // Avoids the same index twice in a row by stepping to the next: with 3 pieces, a draw of 2
    // after a 2 gives 0. With a single piece, (0 + 1) % 1 is 0 again, so it simply repeats.
    if (k == _prevSegment) k = (k + 1) % n;
    _prevSegment = k;

    platform::SceneObject* obj =
        world().Instantiate(templates[k].get(), Vector3(0, 0, 0), math::Identity());
    TrackSegment* seg = obj ? obj->GetComponent<TrackSegment>() : nullptr;
    if (!seg) {
        if (obj) world().DestroyImmediate(obj);
        return TrackFault("has a piece without a TrackSegment");
    }

    // The first piece starts at the scene object's placement, each later one at the exit point of
    // the piece before it.
    Vector3 anchorPos = transform().position();
    Quaternion anchorRot = transform().rotation();
    if (!_segments.empty())
        if (TrackSegment* last = _segments.back().Get())
            std::tie(anchorPos, anchorRot) = last->GetPointAt(1);

    platform::Transform& t = seg->transform();
    // Rotation has to come before the entry point is read, because turning the piece moves that
    // point. The position then shifts by the remaining gap: with the piece at z 0, its entry at z
    // -5 and the anchor at z 100, it lands at 105 and its entry meets the anchor.
    t.SetRotation(anchorRot);
    const Vector3 entry = seg->GetPointAt(0).first;
    t.SetPosition(anchorPos + (t.position() - entry));

    const float sx = platform::Random::value() > 0.5f ? -1.0f : 1.0f;
    t.SetLocalScale(Vector3(sx, 1, 1));
    // Half of the pieces are mirrored in x for variety. The objects' root takes the inverse scale,
    // so the two cancel out and what stands on the piece is not mirrored.
    if (auto* root = seg->objectRoot.Get()) root->transform().SetLocalScale(Vector3(1 / sx, 1, 1));

    _segments.emplace_back(seg);
    return true;
}

// Always returns false so that SpawnSegment can return it directly. The flag then blocks further
// spawning until LoadTheme clears it.
bool GameScene::TrackFault(const char* what) {
    // Logged once per theme: the top-up runs every frame.
    _trackFault = true;
    platform::Debug::LogError("scene: theme \"" + _currentThemePath + "\" " + what +
                              "; no more track is laid");
    return false;
}

// ---- Cloud top-up ---------------------------------------------------------------------------

void GameScene::TopUpClouds() {
    platform::SceneObject* root = _parallaxRoot.Get();
    if (!root || !HasClouds()) return;
    const ThemeData& theme = *_currentTheme;
    platform::Transform& layer = root->transform();
    while (static_cast<int32_t>(layer.childCount()) < theme.cloudNumber) {
        const float z = layer.childCount() == 0
                            ? 0.0f
                            : layer.children().back()->position().z + theme.cloudMinimumDistance.z;
        const int32_t pick =
            platform::Random::Range(0, static_cast<int32_t>(theme.cloudTemplates.size()));
        platform::SceneObject* cloud =
            world().Instantiate(theme.cloudTemplates[pick].get(), &layer);
        // Has to leave the method: without a new child the count would not grow and the loop would
        // not end.
        if (!cloud) return;
        // The draws are stored one by one because C++ does not fix the order in which the operands
        // of a sum are evaluated; drawn inline, the same random sequence could scatter the clouds
        // differently.
        const float r1 = platform::Random::value();
        const float r2 = platform::Random::value();
        const float r3 = platform::Random::value();
        const float r4 = platform::Random::value();
        const float r5 = platform::Random::value();
        platform::Transform& ct = cloud->transform();
        // Each axis varies by half its spread to either side: a base height of 10 with a spread of
        // 4 gives 8 to 12.
        ct.SetLocalPosition(
            math::kUp * (theme.cloudMinimumDistance.y + (r1 - 0.5f) * theme.cloudSpread.y) +
            math::kForward * (z + (r2 - 0.5f) * theme.cloudSpread.z) +
            math::kRight * (theme.cloudMinimumDistance.x + (r3 - 0.5f) * theme.cloudSpread.x));
        // Scales the template's own size by a factor between 0.75 and 1.25.
        ct.SetLocalScale(ct.localScale() * (1 + (r4 - 0.5f) * 0.5f));
        ct.SetLocalRotation(math::AngleAxis(r5 * 360.0f, math::kUp));
    }
}

// ---- Runner and track movement --------------------------------------------------------------

std::pair<Vector3, Quaternion> GameScene::TrackPoint() const {
    if (!_segments.empty())
        if (TrackSegment* first = _segments.front().Get())
            return first->GetPointAtInWorldUnit(_currentSegmentDistance);
    // No track (a theme that failed to load): the runner stays at the scene's own placement.
    return {transform().position(), transform().rotation()};
}

// The order matters throughout: retire a passed piece, find the new track point, shift the clouds
// by the runner's step, recentre, place the figures, and only then remove what lies behind. The
// runner's transform still holds the previous frame's position until MoveCharacter, and the cloud
// shift depends on that.
void GameScene::MoveCharacterAndTrack() {
    if (!_segments.empty()) {
        TrackSegment* first = _segments.front().Get();
        if (first && _currentSegmentDistance > first->worldLength()) {
            // Subtracting the length keeps the overshoot: at 20.3 on a piece 20 long, the runner
            // continues at 0.3 on the next. At most one piece retires per call.
            _currentSegmentDistance -= first->worldLength();
            _pastSegments.push_back(_segments.front());
            _segments.erase(_segments.begin());
        } else if (!first) {
            _segments.erase(_segments.begin());  // destroyed under us (never by the streaming)
        }
    }

    auto [pos, rot] = TrackPoint();
    // The module receives the squared length, which spares a square root; a radius of 100
    // corresponds to 10,000, as for a point at (60, 0, 80).
    const bool recenter = _module->NeedRecenter(glm::dot(pos, pos));
    CharacterController* runner = _characterController.Get();

    platform::SceneObject* clouds = _parallaxRoot.Get();
    if (clouds && _module->CanMoveSkyObj()) {
        const Vector3 runnerPos = runner ? runner->transform().position() : pos;
        // Clouds follow the runner by a fraction of its step, so they seem farther away. With a
        // ratio of 0.5 and a step from z 99 to 101 they move by 1; if the world recentres in that
        // frame, 101 is taken off as well, giving -100.
        Vector3 shift = (pos - runnerPos) * _parallaxRatio;
        if (recenter) shift -= pos;
        // The children move in world units; the layer's own placement turns that into local.
        const Vector3 local =
            Vector3(clouds->transform().worldToLocalMatrix() * platform::Vector4(shift, 0));
        for (platform::Transform* child : clouds->transform().children())
            child->SetLocalPosition(child->localPosition() + local);
    }

    if (recenter) {
        for (auto& seg : _segments)
            if (auto* s = seg.Get()) s->transform().Translate(-pos);
        for (auto& seg : _pastSegments)
            if (auto* s = seg.Get()) s->transform().Translate(-pos);
        // The pieces have moved, so the point is read again from them; the old one would put the
        // figures a whole shift away from the track.
        std::tie(pos, rot) = TrackPoint();
    }

    if (runner) runner->transform().SetRotation(rot);
    _module->MoveCharacter(_npcCtrls, pos, rot);

    if (clouds && HasClouds()) {
        const float runnerZ = runner ? runner->transform().position().z : pos.z;
        for (platform::Transform* child : clouds->transform().children()) {
            platform::SceneObject& c = child->sceneObject();
            // A cloud already waiting for destruction can still be among the children and must not
            // be destroyed again.
            if (!c.destroyPending() && child->localPosition().z - runnerZ < -50.0f)
                world().Destroy(&c);
        }
    }

    if (_module->CanCleanupPastSegment()) {
        // Compacts the list in place, keeping its order. Handles whose piece is gone are dropped
        // as well.
        size_t keep = 0;
        for (size_t i = 0; i < _pastSegments.size(); ++i) {
            TrackSegment* s = _pastSegments[i].Get();
            if (!s) continue;
            // Both positions are taken after any recentring, so the difference is valid. With the
            // limit at -50, a piece at z 10 goes once the runner is past z 60.
            if (s->transform().position().z - pos.z < _segmentRemovalDistance) {
                s->Cleanup();
                continue;
            }
            _pastSegments[keep++] = _pastSegments[i];
        }
        _pastSegments.resize(keep);
    }
}

}  // namespace game
