#pragma once
// Sizes the invisible widget on its object so that a scroll view over a recycled-row list scrolls
// over exactly the list's rows (the list's row range and row size), when it starts. A widget is
// added when the object has none.

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/recycled_list.h"
#include "platform/ui/scroll_view.h"

namespace game {

class UIScrollBounds : public platform::Component {
  public:
    platform::Ref<platform::ui::RecycledList> wrapContent;
    platform::Ref<platform::ui::ScrollView> scrollView;

    void Start() override;
};

}  // namespace game
