/*
 * Keeps finished labels for reuse, in one free list per template name. ShowLabelEffect takes a
 * label out of its list or creates one, and the label comes back through ReleaseEffect when its
 * EndPos runs. A label on show is in no list, so there is no limit here on how many can show at
 * once.
 */
#include "fx/label_effect_mgr.h"

#include "data/resource_mgr.h"
#include "fx/label_effect.h"
#include "platform/app/debug.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace game {

// Forgets the free labels without destroying them.
void LabelEffectMgr::Init(IUiCtrl*) {
    _freeLabelEffecTbl.clear();
}

void LabelEffectMgr::ShowLabelEffect(const std::string& prefabName, const std::string& value,
                                     platform::Transform* ownerTf, platform::Color color) {
    auto& freeList = _freeLabelEffecTbl[prefabName];
    LabelEffect* effect = nullptr;
    // Labels that went with an earlier scene are dropped on the way.
    while (!effect && !freeList.empty()) {
        // Oldest first: with two dead references ahead of a live one, the third is used and all
        // three leave the list.
        effect = freeList.front().Get();
        freeList.erase(freeList.begin());
    }
    if (!effect) {
        platform::SceneObject* obj = ResourceMgr::InstantiateGameObj(
            "Prefabs/Ui/Etc/" + prefabName, {0, 0, 0}, platform::math::Identity());
        if (!obj) return;
        effect = obj->GetComponent<LabelEffect>();
        if (!effect) {
            platform::Debug::LogWarning("label: the template '" + prefabName +
                                        "' has no LabelEffect");
            ResourceMgr::DestroyGameObj(obj);
            return;
        }
        // This name is the key ReleaseEffect files the label under, so it must equal the one
        // looked up above.
        effect->SetPfName(prefabName);
    }
    effect->SetEffect(this, ownerTf, value, color);
}

void LabelEffectMgr::ReleaseEffect(LabelEffect& effect) {
    _freeLabelEffecTbl[effect.pfName()].push_back(&effect);
}

size_t LabelEffectMgr::FreeCount(const std::string& prefabName) const {
    auto it = _freeLabelEffecTbl.find(prefabName);
    if (it == _freeLabelEffecTbl.end()) return 0;
    size_t n = 0;
    // References to destroyed labels stay listed until ShowLabelEffect reaches them, so the list's
    // size could be too high.
    for (const auto& ref : it->second) n += ref ? 1 : 0;
    return n;
}

}  // namespace game
