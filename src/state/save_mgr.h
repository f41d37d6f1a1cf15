#pragma once
// The game's only door to the settings store: plain values by key, the volumes and the language.
//
// Everything goes to platform::SettingsStore::Current(). Nothing here flushes: the frame loop
// saves the store at the end of a frame in which it changed, and at quit.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class SaveMgr {
public:
    // Keys of the saved progress; the five data-object keys hold Base64 texts.
    static constexpr std::string_view kAccountData = "accountData";
    static constexpr std::string_view kInventory = "inventory";
    static constexpr std::string_view kStore = "store";
    static constexpr std::string_view kEtc = "etc";
    static constexpr std::string_view kQuest = "quest";
    static constexpr std::string_view kLanguage = "language";
    static constexpr std::string_view kBgmVolume = "bgm_volume";
    static constexpr std::string_view kSeVolume = "se_volume";

    static void DeleteAll();
    static bool ExistValue(std::string_view key);
    // Removes the key; nothing happens when it is absent.
    static void DeleteValue(std::string_view key);

    static void SaveValue(std::string_view key, int32_t value);
    // 0 when absent (or when the key holds another kind of value).
    static int32_t LoadValue(std::string_view key);
    static void SaveString(std::string_view key, std::string_view value);
    // Empty when absent (or when the key holds another kind of value).
    static std::string LoadString(std::string_view key);

    // 1.0 when absent, so a first start plays at full volume.
    static float LoadBgmVolume();
    static void SaveBgmVolume(float value);
    static float LoadSeVolume();
    static void SaveSeVolume(float value);

    // The language text ("kr" or "en"); written on every language change, never read at start.
    static bool ExistLanguage();
    static void SaveLanguage(std::string_view language);
    static std::string LoadLanguage();

    // A presence marker: the integer 0 under `key`.
    static bool ExistExcelChecking(std::string_view key);
    static void SaveExcelChecking(std::string_view key);
    static void DeleteExcelChecking(std::string_view key);
};

}  // namespace game
