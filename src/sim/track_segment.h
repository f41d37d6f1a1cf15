#pragma once
// One piece of track: a path through its points and a root for the things standing on it.
//
// The children of `pathParent`, in child order, are the path points (at least two): the first is
// the entry, the last the exit. On enable (while the piece is instantiated at the origin) the
// path length is measured and `objectRoot` is made: a child "ObjectRoot" at the piece's own
// origin. A template may author its own objectRoot (its props hang below it); it is then kept,
// so the props sit where the streaming's mirror correction can reach them.

#include <utility>

#include "platform/scene/component.h"
#include "platform/scene/live_counted.h"
#include "platform/scene/math_types.h"
#include "platform/scene/object.h"

namespace game {

class TrackSegment : public platform::Component, public platform::LiveCounted<TrackSegment> {
  public:
    platform::Ref<platform::SceneObject> pathParent;
    platform::Ref<platform::SceneObject> objectRoot;

    float worldLength() const { return m_WorldLength; }

    // World position and rotation at t in [0, 1] (clamped); every pair of consecutive points
    // takes an equal share of t, whatever its length.
    std::pair<platform::Vector3, platform::Quaternion> GetPointAt(float t) const;
    // The same at wt world units along the path (wt / worldLength).
    std::pair<platform::Vector3, platform::Quaternion> GetPointAtInWorldUnit(float wt) const;
    // Destroys the piece's scene object (at the end of the frame).
    void Cleanup();

    void OnEnable() override;

  private:
    // The facing of a path point, corrected for a mirrored piece.
    platform::Quaternion Facing(const platform::Quaternion& worldRot) const;

    float m_WorldLength = 0;
};

}  // namespace game
