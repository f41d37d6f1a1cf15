#pragma once
// A tutorial step; the tutorial count is also what "all tutorials played" compares with.

#include <cstdint>
#include <string>

#include "core/game_types.h"
#include "data/data.h"

namespace game::Res {

class Tutorial final : public Data {
  public:
    void Load(const platform::JsonValue& obj) override;

    int32_t _blockType = 0;
    std::string _capt;  // caption id of the description
    std::string _sprite;
    PopupType _callPopup = PopupType::Invalid;
    int32_t _activePage = 0;  // page shown by the description popup

    // "TutorialPopup" and "TutorialDescPopup", compared exactly; anything else is Invalid.
    static PopupType ConvertType(const std::string& typeStr);
};

}  // namespace game::Res
