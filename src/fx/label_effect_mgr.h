#pragma once
// The floating labels: short-lived texts that follow a scene object on the UI layer. Labels are
// made from templates "Prefabs/Ui/Etc/<name>" and reused: a finished label goes back to the free
// list of its template name, and the next request for that name takes the first one released.
// The manager never destroys labels; Init forgets the idle ones (they go with their scene).
// Owned by the game manager for the whole process.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/math_types.h"
#include "platform/scene/object.h"

namespace platform {
class Transform;
}

namespace game {

class IUiCtrl;
class LabelEffect;

class LabelEffectMgr {
  public:
    // Forgets every idle label (called when the in-game UI is set up; the root is not used).
    void Init(IUiCtrl* uiCtrl);
    void ShowLabelEffect(const std::string& prefabName, const std::string& value,
                         platform::Transform* ownerTf, platform::Color color);
    void ReleaseEffect(LabelEffect& effect);

    // Idle labels of a template name (labels destroyed since are not counted).
    size_t FreeCount(const std::string& prefabName) const;

  private:
    std::unordered_map<std::string, std::vector<platform::Ref<LabelEffect>>> _freeLabelEffecTbl;
};

}  // namespace game
