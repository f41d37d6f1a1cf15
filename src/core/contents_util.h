#pragma once
// Language and stat-name conversions shared by the screens and the save store.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_types.h"
#include "platform/scene/math_types.h"

namespace platform {
class Transform;
}

namespace game {

class PopupData;

// The device's language as the platform reports it: a locale code such as "ko", "ko_KR",
// "ko-KR" or "en_US.UTF-8". Wrapped so it cannot be mistaken for a saved language text.
struct DeviceLanguage {
    std::string_view code;
};

class ContentsUtil {
  public:
    // Korean devices play in Korean; every other language (Japanese and Chinese included) in
    // English.
    static LangType GetLangType(DeviceLanguage device);
    // The saved language text: "kr" is Korean; anything else, empty included, is English.
    static LangType GetLangType(std::string_view langStr);
    // "kr" for Kr, "en" for every other member: the text stored in the settings and the suffix
    // of the caption and image tables.
    static std::string GetLangString(LangType lang);
    // Caption id of the stat's display name; none for RP (there is no recovery caption) and for
    // values outside the enumeration.
    static std::optional<std::string> StatName(StatType stat);
    // An expanding shock wave at a world position; nothing at all while the player has switched
    // effects off.
    static void PlayShockWave(platform::Vector3 pos, float radius, float speed, float amplitude);
    // A floating label from "Prefabs/Ui/Etc/<prefabName>" over ownerTf, through the game
    // manager's label manager (nothing without a game manager).
    static void AddDamageLabelEffect(const std::string& prefabName, const std::string& value,
                                     platform::Transform* ownerTf, platform::Color color);

    // Forwards to the popup manager, arguments unchanged.
    static void ShowPopup(PopupType type, PopupBtType dialogType,
                          std::shared_ptr<PopupData> popupData, PopupFinishCallback finishCb);
    static void ShowMsgPopup(PopupBtType dialogType, std::string_view captId, std::string titleCapt,
                             PopupFinishCallback finishCb);
};

}  // namespace game
