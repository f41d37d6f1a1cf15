#include "util/canvas_scale_setter.h"

#include <cstdint>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_root.h"

namespace game {

bool CanvasScaleSetter::IsTallScreen(int width, int height) {
    // In whole numbers: 1.86 has no exact float, and a float ratio of 1.86 compares above it.
    if (width <= 0 || height <= 0) return false;
    return static_cast<int64_t>(height) * 100 > static_cast<int64_t>(width) * 186;
}

void CanvasScaleSetter::Start() {
    if (!IsTallScreen(platform::Screen::width(), platform::Screen::height())) return;
    auto* root = GetComponent<platform::ui::UiRoot>();
    if (root == nullptr) {
        platform::Debug::LogWarning("ui: CanvasScaleSetter on '" + sceneObject().name() +
                                    "' has no UiRoot beside it");
        return;
    }
    root->SetMatchWidthOrHeight(0);
}

}  // namespace game
