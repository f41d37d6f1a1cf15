/*
 * Keeps the account in two JSON files, one for the identity and one for the sync versions. Load
 * treats them differently: a bad identity file gives no account and a reason, while a bad sync
 * file only leaves versions at 0. Save prepares the folder and writes both; SaveSync rewrites just
 * the versions, so a routine sync does not touch the file that holds the secret.
 */
#include "services/server_account.h"

#include "platform/file/file_reader.h"
#include "platform/json/json.h"
#include "platform/store/atomic_file.h"
#include "platform/store/data_dir_lock.h"

namespace game {

bool ServerAccount::IsToken(const std::string& text) {
    if (text.empty() || text.size() > 128) return false;
    // unsigned char matters: isalnum is undefined for the negative values a plain char can give
    // for bytes above 127.
    for (unsigned char c : text)
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    return true;
}

std::optional<ServerAccount> ServerAccount::Load(const std::filesystem::path& dataDir,
                                                 std::string& why) {
    why.clear();
    const auto path = dataDir / kFileName;
    std::string text;
    switch (platform::FileReader::ReadAll(path, kMaxBytes, text, why)) {
        case platform::FileReader::Result::Ok:
            break;
        case platform::FileReader::Result::Missing:
            // Absence is normal on a first start. why must end up empty, because the caller takes
            // any text in it as a sign of damage.
            why.clear();
            return std::nullopt;
        default:
            return std::nullopt;
    }
    try {
        const platform::JsonValue json = platform::Json::Parse(text);
        if (!json.is_object()) throw platform::JsonError("not an object");
        ServerAccount a;
        // Throws on a missing or non-text field, so shape errors end in the one catch below, which
        // adds the path.
        auto str = [&](const char* key, std::string& out) {
            const auto it = json.find(key);
            if (it == json.end() || !it->is_string())
                throw platform::JsonError(std::string("no \"") + key + "\" text");
            out = it->get<std::string>();
        };
        str("server", a.server);
        str("accountId", a.accountId);
        str("secret", a.secret);
        str("name", a.name);
        if (!IsToken(a.accountId) || !IsToken(a.secret))
            throw platform::JsonError("the account id or secret is malformed");
        // This device's sync record; nothing synced when it is missing or damaged.
        std::string syncText, syncWhy;
        if (platform::FileReader::ReadAll(dataDir / kSyncFileName, kMaxBytes, syncText, syncWhy) ==
            platform::FileReader::Result::Ok) {
            try {
                const platform::JsonValue sync = platform::Json::Parse(syncText);
                auto num = [&](const char* key, int64_t& out) {
                    // A record that is not an object gives end() for both keys. A negative number
                    // is passed over and the default 0 stays; each number is judged alone, so a
                    // bad offeredVersion does not undo cloudVersion.
                    const auto it = sync.is_object() ? sync.find(key) : sync.end();
                    if (it != sync.end() && it->is_number_integer() && it->get<int64_t>() >= 0)
                        out = it->get<int64_t>();
                };
                num("cloudVersion", a.cloudVersion);
                num("offeredVersion", a.offeredVersion);
            } catch (const platform::JsonError&) {
            }
        }
        return a;
    } catch (const platform::JsonError& e) {
        why = path.string() + ": " + e.what();
        return std::nullopt;
    }
}

bool ServerAccount::Save(const std::filesystem::path& dataDir, std::string& why) const {
    const platform::JsonValue json = {
        {"server", server}, {"accountId", accountId}, {"secret", secret}, {"name", name}};
    // The folder is made (and its lock kept) first; a folder another game has taken is not ours.
    const auto folder = platform::DataDirLock::PrepareWrite(dataDir, why);
    if (folder == platform::DataDirLock::Guard::Lost ||
        folder == platform::DataDirLock::Guard::Failed)
        return false;
    // && stops at the first failed write, so no versions are written for an account that did not
    // reach the disk.
    return platform::AtomicFile::Write(
               dataDir / kFileName,
               json.dump(2, ' ', false, platform::JsonValue::error_handler_t::replace) + "\n", {},
               why) &&
           SaveSync(dataDir, why);
}

bool ServerAccount::SaveSync(const std::filesystem::path& dataDir, std::string& why) const {
    const platform::JsonValue json = {{"cloudVersion", cloudVersion},
                                      {"offeredVersion", offeredVersion}};
    return platform::AtomicFile::Write(dataDir / kSyncFileName, json.dump(2) + "\n", {}, why);
}

}  // namespace game
