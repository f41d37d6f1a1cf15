#pragma once
// A gold amount that pops up where its owner is: the owner is a UI object, so the label takes
// its world position as it is. The text reads "+<value>" in the template's own colour, and stays
// hidden until it has been placed once.

#include "fx/label_effect.h"

namespace game {

class GoldLabelEffect : public LabelEffect {
  protected:
    void OnAwake() override;
    void OnUpdate() override;
    void SetLabel(const std::string& value, platform::Color color) override;
};

}  // namespace game
