/*
 * Passes reads and writes by key to the current settings store and holds the untemplated steps of
 * repairing a damaged key. LoadClassData tries CopyText on one copy after another, then calls
 * KeepDamaged, and only then stores the repaired text. That order matters, because KeepDamaged
 * reads the damaged value from the key and may delete the key.
 */
#include "state/save_mgr.h"

#include <string>
#include <variant>
#include <vector>

#include "platform/app/debug.h"
#include "platform/store/settings_store.h"

namespace game {
namespace {

platform::SettingsStore& Store() {
    return platform::SettingsStore::Current();
}

}  // namespace

void SaveMgr::DeleteAll() {
    Store().DeleteAll();
}
bool SaveMgr::ExistValue(std::string_view key) {
    return Store().HasKey(key);
}
void SaveMgr::DeleteValue(std::string_view key) {
    Store().DeleteKey(key);
}

void SaveMgr::SaveValue(std::string_view key, int32_t value) {
    Store().SetInt(key, value);
}
int32_t SaveMgr::LoadValue(std::string_view key) {
    return Store().GetInt(key, 0);
}
void SaveMgr::SaveString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
std::string SaveMgr::LoadString(std::string_view key) {
    return Store().GetString(key);
}

float SaveMgr::LoadBgmVolume() {
    return Store().GetFloat(kBgmVolume, 1.0f);
}
void SaveMgr::SaveBgmVolume(float value) {
    Store().SetFloat(kBgmVolume, value);
}
float SaveMgr::LoadSeVolume() {
    return Store().GetFloat(kSeVolume, 1.0f);
}
void SaveMgr::SaveSeVolume(float value) {
    Store().SetFloat(kSeVolume, value);
}

bool SaveMgr::ExistLanguage() {
    return Store().HasKey(kLanguage);
}
void SaveMgr::SaveLanguage(std::string_view language) {
    Store().SetString(kLanguage, language);
}
std::string SaveMgr::LoadLanguage() {
    return Store().GetString(kLanguage);
}

bool SaveMgr::ExistExcelChecking(std::string_view key) {
    return Store().HasKey(key);
}
void SaveMgr::SaveExcelChecking(std::string_view key) {
    // The value carries no meaning: LoadValue gives 0 for an absent key too, so only HasKey can
    // tell whether the marker is set.
    Store().SetInt(key, 0);
}
void SaveMgr::DeleteExcelChecking(std::string_view key) {
    Store().DeleteKey(key);
}

namespace {

// The value of a key as the text a player would want back (numbers as their decimal form).
std::string AsText(const platform::SettingsCodec::Value& value) {
    // The branch is chosen at compile time, since std::to_string does not accept a string; an
    // integer 5 becomes "5".
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return v;
            else
                return std::to_string(v);
        },
        value);
}

}  // namespace

// False covers both a copy without the key and a value that is not a string; `text` is then left
// as it was.
bool SaveMgr::CopyText(std::string_view key, int copy, std::string& text) {
    platform::SettingsStore::Value value;
    if (!Store().CopyValue(copy, key, value)) return false;
    const auto* s = std::get_if<std::string>(&value);
    if (!s) return false;
    text = *s;
    return true;
}

void SaveMgr::KeepDamaged(std::string_view key, const std::string& why, int repairedFrom) {
    platform::SettingsStore& store = Store();
    std::string where, whyNotKept;
    bool kept = false;
    if (auto it = store.values().find(key); it != store.values().end())
        kept = store.KeepAside(key, AsText(it->second), where, whyNotKept);
    // Without a copy the text stays where it is when the copy failed for want of space or
    // rights: the next start tries again. When the cap on kept copies is reached, the key
    // goes all the same (older copies hold the earlier progress), or it would fail every start.
    const bool capReached = !kept && whyNotKept.find("kept already") != std::string::npos;
    // The cap is recognised by the words "kept already" in KeepAside's reason, so that wording and
    // this test must change together.
    if (kept || capReached) store.DeleteKey(key);
    // A repaired key needs no hold, because LoadClassData stores its text again right after this
    // call.
    if (repairedFrom == 0) store.HoldCopiesUntilStored(key);
    // For `repairedFrom` 2 the line ends by naming copy 2 of the settings file; for 0 it says that
    // a new one is started.
    const std::string instead =
        repairedFrom > 0 ? ", repaired it from " + std::string(platform::SettingsStore::kFileName) +
                               "." + std::to_string(repairedFrom)
                         : ", starting from a new one";
    platform::Debug::LogError(
        "save: " + std::string(key) + " is damaged (" + platform::SettingsCodec::Clipped(why) +
        "); " + (kept ? "kept it as " + where : "could not keep a copy (" + whyNotKept + ")") +
        instead);
}

// Only logs; the store is not touched, so the text saved earlier stays under the key.
void SaveMgr::RefuseToSave(std::string_view key, const std::string& why) {
    platform::Debug::LogError("save: not saving " + std::string(key) + ": " +
                              platform::SettingsCodec::Clipped(why) +
                              "; the last good save is kept");
}

void SaveMgr::MoveLegacyDamagedKeys() {
    platform::SettingsStore& store = Store();
    constexpr std::string_view kSuffix = ".damaged";
    // The keys are collected first, because the second loop deletes from the store and must not do
    // so while its values are being iterated.
    std::vector<std::string> legacy;
    for (const auto& [key, value] : store.values())
        if (key.size() > kSuffix.size() && key.ends_with(kSuffix)) legacy.push_back(key);
    for (const std::string& key : legacy) {
        // "quest.damaged" has 13 characters and the suffix 8, which leaves "quest". The size test
        // above skips a key that is nothing but the suffix, so the name is never empty.
        const std::string name = key.substr(0, key.size() - kSuffix.size());
        std::string where, why;
        // The key was just listed from this store and the loop deletes only keys it has finished
        // with, so the entry is expected to be there.
        const auto it = store.values().find(key);
        // The key is deleted only after its text is kept; on failure it stays in the store for a
        // later call, and the loop goes on with the rest.
        if (!store.KeepAside(name, AsText(it->second), where, why)) {
            platform::Debug::LogWarning("save: could not move " + key + " out of the store (" +
                                        why + ")");
            continue;
        }
        store.DeleteKey(key);
    }
}

}  // namespace game
