#include "state/save_mgr.h"

#include <variant>

#include "platform/app/debug.h"
#include "platform/store/settings_store.h"

namespace game {
namespace {

platform::SettingsStore& Store() { return platform::SettingsStore::Current(); }

}  // namespace

void SaveMgr::DeleteAll() { Store().DeleteAll(); }
bool SaveMgr::ExistValue(std::string_view key) { return Store().HasKey(key); }
void SaveMgr::DeleteValue(std::string_view key) { Store().DeleteKey(key); }

void SaveMgr::SaveValue(std::string_view key, int32_t value) { Store().SetInt(key, value); }
int32_t SaveMgr::LoadValue(std::string_view key) { return Store().GetInt(key, 0); }
void SaveMgr::SaveString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
std::string SaveMgr::LoadString(std::string_view key) { return Store().GetString(key); }

float SaveMgr::LoadBgmVolume() { return Store().GetFloat(kBgmVolume, 1.0f); }
void SaveMgr::SaveBgmVolume(float value) { Store().SetFloat(kBgmVolume, value); }
float SaveMgr::LoadSeVolume() { return Store().GetFloat(kSeVolume, 1.0f); }
void SaveMgr::SaveSeVolume(float value) { Store().SetFloat(kSeVolume, value); }

bool SaveMgr::ExistLanguage() { return Store().HasKey(kLanguage); }
void SaveMgr::SaveLanguage(std::string_view language) { Store().SetString(kLanguage, language); }
std::string SaveMgr::LoadLanguage() { return Store().GetString(kLanguage); }

bool SaveMgr::ExistExcelChecking(std::string_view key) { return Store().HasKey(key); }
void SaveMgr::SaveExcelChecking(std::string_view key) { Store().SetInt(key, 0); }
void SaveMgr::DeleteExcelChecking(std::string_view key) { Store().DeleteKey(key); }

void SaveMgr::KeepDamaged(std::string_view key, const std::string& why) {
    platform::SettingsStore& store = Store();
    const std::string damagedKey = DamagedKey(key);
    bool kept = false;
    if (auto it = store.values().find(key); it != store.values().end()) {
        kept = std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int32_t>) return store.SetInt(damagedKey, v);
                else if constexpr (std::is_same_v<V, float>) return store.SetFloat(damagedKey, v);
                else return store.SetString(damagedKey, v);
            },
            it->second);
    }
    // Without a copy (the store refused it) the text stays where it is: the next start tries
    // again, and the next save replaces it.
    if (kept) store.DeleteKey(key);
    platform::Debug::LogError("save: " + std::string(key) + " is damaged (" + why + "); " +
                              (kept ? "kept it under " + damagedKey : "could not keep a copy") +
                              ", starting from a new one");
}

}  // namespace game
