#pragma once
// A scroll view that can put its content back where its content pivot says the content starts:
// pivot (0, 1), the top-left, shows the top of a vertical list and the left end of a horizontal
// one; (1, 0) shows the right end and the bottom.

#include "platform/scene/math_types.h"
#include "platform/ui/scroll_view.h"

namespace game {

class UIScrollViewCustom : public platform::ui::ScrollView {
  public:
    // Pivot offsets 0..1 from the bottom-left.
    platform::Vector2 contentPivot{0, 1};

    // Nothing while the view is inactive or disabled.
    void ResetPositionNew();
};

}  // namespace game
