/*
 * Decodes the five texts of an uploaded save one after another and keeps two figures from them.
 * CheckSave hands each text to Read with its key and the class to build from it, and stops at the
 * first that fails, so `why` speaks of a single key.
 */
#include "server/save_check.h"

#include "platform/serial/serializer.h"
#include "state/account_data.h"
#include "state/etc_data.h"
#include "state/inven_data.h"
#include "state/quests_data.h"
#include "state/store_data.h"

namespace server {
namespace {

template <class T>
std::optional<T> Read(std::string_view key, std::string_view text, std::string& why) {
    auto result = platform::serial::Decode<T>(text);
    if (!result) {
        why = std::string(key) + ": " + result.error().ToString();
        return std::nullopt;
    }
    T value = std::move(result).value();
    std::string fault;
    // A text that decodes can still fail here; either way the key is put in front of the reason.
    if (!value.CheckValues(fault)) {
        why = std::string(key) + ": " + fault;
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<CheckedSave> CheckSave(const std::array<std::string_view, 5>& texts,
                                     std::string& why) {
    const auto account = Read<game::AccountData>(kSaveKeys[0], texts[0], why);
    if (!account) return std::nullopt;
    const auto inventory = Read<game::InvenData>(kSaveKeys[1], texts[1], why);
    if (!inventory) return std::nullopt;
    // Nothing of these three is kept: they are built only so that a bad one refuses the whole
    // save.
    if (!Read<game::StoreData>(kSaveKeys[2], texts[2], why)) return std::nullopt;
    if (!Read<game::EtcData>(kSaveKeys[3], texts[3], why)) return std::nullopt;
    if (!Read<game::QuestsData>(kSaveKeys[4], texts[4], why)) return std::nullopt;
    return CheckedSave{.level = inventory->_level, .playSeconds = account->_totalPlaySec};
}

}  // namespace server
