#pragma once
// The game's only door to the settings store: plain values by key, the volumes and the language.
//
// Everything goes to platform::SettingsStore::Current(). Nothing here flushes: the frame loop
// saves the store at the end of a frame in which it changed, and at quit.
//
// Class data. A saved data object is stored as the Base64 text of its MS-NRBF stream
// (platform/serial). Loading a key whose text cannot be read back (not Base64, not a stream, a
// root of another class, or an object the caller's check refuses) must not cost the player the
// text: it is first kept aside in a file of its own ("<key>.damaged-<time>", a new one for every
// damage: SettingsStore::KeepAside). Then the newest of the store's good copies
// (settings.json.1 to .3) whose text of that key reads and passes the same checks takes its
// place, and one error line names the key, the fault and the copy. Only when no copy holds it
// readably is the key removed: the caller starts from defaults exactly as for an absent key,
// and the store rotates no copy until the key is saved again, so the copies that still hold
// the lost part (unreadable today, perhaps readable with the tables it was written for) stay.
//
// Earlier versions kept one damaged text per key inside the store, under "<key>.damaged", where
// a second damage overwrote the first and every save rewrote it; MoveLegacyDamagedKeys moves
// such keys out to files.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/serial/serializer.h"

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

    // The decoded object, or nothing when the key is absent or damaged (see above). `check`,
    // when given, is `bool(const T&, std::string& why)`: a decoded object it refuses is damaged.
    template <class T>
    static std::optional<T> LoadClassData(std::string_view key) {
        return LoadClassData<T>(key, [](const T&, std::string&) { return true; });
    }
    template <class T, class Check>
    static std::optional<T> LoadClassData(std::string_view key, Check check) {
        if (!ExistValue(key)) return std::nullopt;
        const auto decode = [&](const std::string& text, std::string& why) {
            std::optional<T> value = DecodeClassData<T>(text, why);
            if (value && !check(*value, why)) value.reset();
            return value;
        };
        std::string why;
        if (std::optional<T> value = decode(LoadString(key), why)) return value;
        // Repaired from the newest good copy that holds the key readably.
        for (int copy = 1; copy <= kCopiesToSearch; ++copy) {
            std::string text, ignored;
            if (!CopyText(key, copy, text)) continue;
            std::optional<T> repaired = decode(text, ignored);
            if (!repaired) continue;
            KeepDamaged(key, why, copy);
            SaveString(key, text);
            return repaired;
        }
        KeepDamaged(key, why, 0);
        return std::nullopt;
    }
    // Encodes the object and stores the text under the key.
    template <class T>
    static void SaveClassData(std::string_view key, const T& object) {
        SaveString(key, EncodeClassData(object));
    }

    // The stored text form of an object, and back (nothing, with the reason, for a bad text).
    template <class T>
    static std::string EncodeClassData(const T& object) {
        return platform::serial::Encode(object);
    }
    template <class T>
    static std::optional<T> DecodeClassData(std::string_view text, std::string& why) {
        auto result = platform::serial::Decode<T>(text);
        if (!result) {
            why = result.error().ToString();
            return std::nullopt;
        }
        return std::move(result).value();
    }

    // The store key earlier versions kept a damaged text of `key` under.
    static std::string DamagedKey(std::string_view key) { return std::string(key) + ".damaged"; }
    // Moves every "<key>.damaged" value of the store to a kept file (see above).
    static void MoveLegacyDamagedKeys();

    // One error line for a state object that is not stored because it fails its checks.
    static void RefuseToSave(std::string_view key, const std::string& why);

    // A presence marker: the integer 0 under `key`.
    static bool ExistExcelChecking(std::string_view key);
    static void SaveExcelChecking(std::string_view key);
    static void DeleteExcelChecking(std::string_view key);

  private:
    static constexpr int kCopiesToSearch = 3;
    // The text `key` has in the store's good copy `copy` (1 = newest); false when it has none.
    static bool CopyText(std::string_view key, int copy, std::string& text);
    // Keeps the value of `key` (whatever its kind) aside, removes `key` and logs one error line
    // with `why` and what comes instead: the value of copy `repairedFrom` (1 = newest), or, for
    // 0, a new one, in which case the store keeps its copies until the key is stored again.
    static void KeepDamaged(std::string_view key, const std::string& why, int repairedFrom);
};

}  // namespace game
