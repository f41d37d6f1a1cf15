/*
 * Fills a label from the caption table: Attach only stores the id on the label's object, and Start
 * looks the text up.
 */
#include "assets/caption_label.h"

#include "data/resource_mgr.h"
#include "data/table_load_error.h"
#include "platform/app/debug.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"

namespace assets {

platform::ui::Label* CaptionLabel::Attach(platform::ui::Label* label, std::string captId) {
    label->sceneObject().AddComponent<CaptionLabel>(std::move(captId));
    return label;
}

void CaptionLabel::Start() {
    auto* label = sceneObject().GetComponent<platform::ui::Label>();
    if (!label) return;
    // A failed lookup throws before SetText runs, so the label keeps its earlier text.
    try {
        label->SetText(game::ResourceMgr::GetCapt(captId_));
    } catch (const game::TableLoadError& e) {
        platform::Debug::LogError(std::string("ui: ") + e.what());
    }
}

}  // namespace assets
