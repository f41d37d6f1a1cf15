/*
 * Fills a tutorial step from its JSON object, after the base class has read its own part. The
 * popup name becomes an enum value on the way, so an unknown name loads as Invalid instead of
 * stopping the load.
 */
#include "data/tutorial.h"

#include "data/extension_methos.h"
#include "data/table_read.h"

namespace game::Res {

PopupType Tutorial::ConvertType(const std::string& typeStr) {
    if (typeStr == "TutorialPopup") return PopupType::TutorialPopup;
    if (typeStr == "TutorialDescPopup") return PopupType::TutorialDescPopup;
    return PopupType::Invalid;
}

void Tutorial::Load(const platform::JsonValue& obj) {
    Data::Load(obj);
    _blockType = ExtensionMethos::GetJsonInt(obj, "blockType");
    _capt = TableRead::Text(obj, "capt");
    _sprite = TableRead::Text(obj, "sprite");
    _callPopup = ConvertType(TableRead::Text(obj, "callPopup"));
    _activePage = ExtensionMethos::GetJsonInt(obj, "activePage");
}

}  // namespace game::Res
