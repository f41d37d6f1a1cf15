/*
 * Turns locale codes, saved language texts and stat kinds into the values the screens and tables
 * use, and passes effect and popup requests on to the objects that carry them out. The conversions
 * depend on their argument alone. The forwarding calls look up their target each time and drop the
 * request when there is none, so callers need no check of their own.
 */
#include "core/contents_util.h"

#include "core/game_mgr.h"
#include "fx/label_effect_mgr.h"
#include "fx/shock_wave.h"
#include "state/etc_info.h"
#include "state/game_info.h"
#include "ui/popup_manager.h"

namespace game {
namespace {

// Changes ASCII letters only, whatever the C locale, and accepts negative chars, which
// std::tolower does not.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

LangType ContentsUtil::GetLangType(DeviceLanguage device) {
    // The language part of a locale code ends at the territory, encoding or modifier.
    const std::string_view code = device.code;
    // The size tests come first, so code[2] is read only when it exists. "KO-kr" passes on its
    // '-', while "kok_IN" fails because its third character is another letter.
    const bool korean =
        code.size() >= 2 && Lower(code[0]) == 'k' && Lower(code[1]) == 'o' &&
        (code.size() == 2 || code[2] == '_' || code[2] == '-' || code[2] == '.' || code[2] == '@');
    return korean ? LangType::Kr : LangType::En;
}

LangType ContentsUtil::GetLangType(std::string_view langStr) {
    // The match is exact: "KR" and the locale code "ko" both give English.
    return langStr == "kr" ? LangType::Kr : LangType::En;
}

std::string ContentsUtil::GetLangString(LangType lang) {
    return lang == LangType::Kr ? "kr" : "en";
}

std::optional<std::string> ContentsUtil::StatName(StatType stat) {
    switch (stat) {
        case StatType::MPD:
            return "mpd";
        case StatType::TAPV:
            return "tap_v";
        case StatType::V:
            return "velocity";
        case StatType::HP:
            return "hp";
        // Shares the empty result below with values outside the enumeration.
        case StatType::RP:
            break;
    }
    return std::nullopt;
}

void ContentsUtil::PlayShockWave(platform::Vector3 pos, float radius, float speed,
                                 float amplitude) {
    // Without a game manager (tools, tests) there is no preference, and effects are on.
    if (const GameMgr* mgr = GameMgr::InstanceIfExists();
        mgr && mgr->gameInfo().etcInfo().EffectOff())
        return;
    if (ShockWave* wave = ShockWave::Get()) wave->StartIt(pos, radius, speed, amplitude);
}

void ContentsUtil::AddDamageLabelEffect(const std::string& prefabName, const std::string& value,
                                        platform::Transform* ownerTf, platform::Color color) {
    if (GameMgr* mgr = GameMgr::InstanceIfExists())
        mgr->labelEffectMgr().ShowLabelEffect(prefabName, value, ownerTf, color);
}

void ContentsUtil::ShowPopup(PopupType type, PopupBtType dialogType,
                             std::shared_ptr<PopupData> popupData, PopupFinishCallback finishCb) {
    // Without a manager finishCb is destroyed uncalled, so a caller must not depend on it running.
    if (PopupManager* mgr = PopupManager::Instance())
        mgr->ShowPopup(type, dialogType, std::move(popupData), std::move(finishCb));
}

void ContentsUtil::ShowMsgPopup(PopupBtType dialogType, std::string_view captId,
                                std::string titleCapt, PopupFinishCallback finishCb) {
    if (PopupManager* mgr = PopupManager::Instance())
        mgr->ShowMsgPopup(dialogType, captId, std::move(titleCapt), std::move(finishCb));
}

}  // namespace game
