/*
 * Reads, checks and replaces the saved progress from the command line, without running a game.
 * SaveCommand binds the options and Run picks one of four paths: Show, Export, Import or Decode.
 * The table kDataKeys ties a key of the store to the class that decodes it, so Show and Import
 * judge a text by the same rules. Whatever needs the data tables runs inside a StateSession, which
 * sets the process-wide resource root and current store. Show and Export read through ReadStore
 * and leave the folder untouched; Import checks the whole text first, then locks the folder,
 * copies the old save aside, opens the store and writes.
 */
#include "save_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "app_paths.h"
#include "data/table_load_error.h"
#include "error_line.h"
#include "platform/json/json.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/serial/serializer.h"
#include "platform/store/atomic_file.h"
#include "platform/store/data_dir_lock.h"
#include "platform/store/settings_store.h"
#include "save_fields_json.h"
#include "state/game_info.h"
#include "state/save_mgr.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using game::SaveMgr;

// Returns the exit status, so a caller can write `return Fail(...)`. The message is clipped
// because it may quote text from a save or from the user.
int Fail(const std::string& message) {
    ErrorLine(platform::SettingsCodec::Clipped(message, 400));
    return 1;
}

void Print(const Json& json, int indent) {
    // The replace handler puts a substitute character where a string is not valid UTF-8; the
    // default handler would throw, and a damaged save could then not be shown. An indent of -1
    // gives one line without breaks, which Export relies on.
    const std::string text = json.dump(indent, ' ', false, Json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

// The argument, or all of standard input for "-", without the white space around it (a text
// pasted from a terminal keeps its line break).
// Standard input is read up to kMaxInputBytes (a save text is a few kilobytes): /dev/zero or a
// huge file is refused with one line, not read until memory runs out.
constexpr size_t kMaxInputBytes = 16u << 20;
// Returns nothing only when standard input is too large, with the reason in `why`. Blank input is
// a success with an empty text, left for the caller's parser to judge. The size limit does not
// apply to a text given as the argument.
std::optional<std::string> ReadInput(const std::string& arg, std::string& why) {
    std::string text = arg;
    if (arg == "-") {
        text.clear();
        char buffer[64 * 1024];
        // The last read usually comes up short and sets the stream's fail state, yet its bytes are
        // in the buffer; the gcount test keeps them. The pass after that reads nothing and ends
        // the loop.
        while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
            text.append(buffer, static_cast<size_t>(std::cin.gcount()));
            if (text.size() > kMaxInputBytes) {
                why = "standard input holds more than " + std::to_string(kMaxInputBytes) + " bytes";
                return std::nullopt;
            }
        }
    }
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    // The length counts both ends: for " ab\n" the first kept index is 1 and the last is 2, so 2 -
    // 1 + 1 = 2 characters are taken.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The fields of a text of `Owner`'s key, decoded and checked as the game loads it.
template <class Owner>
std::optional<Json> Fields(const std::string& text, std::string& why) {
    // Decoding may need the data tables, so a call can throw TableLoadError as well as return
    // nothing. Callers catch it apart from a bad text, since it says nothing about the text
    // itself.
    auto value = Owner::Decode(text, why);
    if (!value) return std::nullopt;
    return FieldsJson(*value);
}

// The five data keys, in save order, with how each is read.
struct DataKey {
    std::string_view key;
    // A plain function pointer to one instance of Fields, which lets code that loops over keys
    // decode without knowing the owner class.
    std::optional<Json> (*fields)(const std::string& text, std::string& why);
};
// CheckImport demands each key listed here and refuses others, while Export and Import name the
// keys one by one. A new key has to be added in all of these places.
constexpr DataKey kDataKeys[] = {
    {SaveMgr::kAccountData, &Fields<game::AccountInfo>},
    {SaveMgr::kInventory, &Fields<game::InvenInfo>},
    {SaveMgr::kStore, &Fields<game::StoreInfo>},
    {SaveMgr::kEtc, &Fields<game::EtcInfo>},
    {SaveMgr::kQuest, &Fields<game::QuestInfo>},
};

// Null means that the key is not one of the decoded ones: Show then prints its value as stored,
// and CheckImport refuses the line.
const DataKey* FindDataKey(std::string_view key) {
    for (const DataKey& k : kDataKeys)
        if (k.key == key) return &k;
    return nullptr;
}

// Visits whichever type the value holds, so a number stays a JSON number and a text stays a
// string.
Json RawValue(const platform::SettingsCodec::Value& value) {
    return std::visit([](const auto& v) { return Json(v); }, value);
}

// The saved store of the data dir, loaded exactly as the game would load it but without
// writing, moving or deleting anything (a game may be playing on the folder). False when there
// is no save at all; `found` says what the game would repair.
bool ReadStore(const std::string& dataDirArg, platform::SettingsStore& store, std::string& found) {
    const fs::path dir = platform::SettingsStore::ResolveDataDir(dataDirArg);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return false;
    // An unreadable store also returns true, because a save is there. Callers must therefore test
    // Unreadable before they use the values.
    return store.Read(dir, &found) != platform::SettingsStore::OpenResult::Fresh;
}

bool Unreadable(const platform::SettingsStore& store) {
    return !store.failure().empty();
}

std::string NoSave(const std::string& dataDirArg) {
    return "no save in " + platform::SettingsStore::ResolveDataDir(dataDirArg).string();
}

// A world for the player state on `store`, with the tables of `resources`.
struct StateSession {
    // The store must outlive the session, since its address becomes the current store. The member
    // `world` is built before this body runs and destroyed after the destructor's body has cleared
    // the current store. The resource root is not put back.
    StateSession(platform::SettingsStore& store, const fs::path& resources) {
        platform::Resources::SetRoot(resources);
        platform::SettingsStore::SetCurrent(&store);
    }
    ~StateSession() { platform::SettingsStore::SetCurrent(nullptr); }
    platform::World world;
};

// `status` is written only when nothing is returned; the caller then returns it as the exit
// status.
std::optional<fs::path> FindResources(const std::string& arg, int& status) {
    const fs::path dir = arg.empty() ? DefaultResources() : fs::path(arg);
    std::error_code ec;
    if (fs::is_directory(dir / "Json", ec)) return dir;
    status = RefuseCommand("resources folder not found (no Json/ inside): " + dir.string());
    return std::nullopt;
}

// A damaged key does not fail the command: its place in the output is taken by an object with the
// reason and what the game would do, and the exit status stays 0.
int Show(const std::string& dataDirArg, const std::string& resourcesArg, bool raw) {
    int status = 0;
    const auto resources = FindResources(resourcesArg, status);
    if (!resources) return status;
    platform::SettingsStore store;
    std::string found;
    if (!ReadStore(dataDirArg, store, found)) return Fail(NoSave(dataDirArg));
    if (Unreadable(store)) return Fail(store.failure());
    if (!found.empty()) ErrorLine(found);
    // The checks of a saved inventory read the tables, as the game's load does.
    platform::SettingsStore none;
    // The session gets an empty store, not the one being shown, so the checks can reach the tables
    // without the shown save ever being the current store.
    StateSession session(none, *resources);
    Json out = Json::object();
    for (const auto& [key, value] : store.values()) {
        const DataKey* dataKey = raw ? nullptr : FindDataKey(key);
        if (!dataKey) {
            out[key] = RawValue(value);
            continue;
        }
        // This reason stands when the value holds no string, because the decoder is then not
        // called.
        std::string why = "the value is not a text";
        std::optional<Json> fields;
        try {
            if (const auto* text = std::get_if<std::string>(&value))
                fields = dataKey->fields(*text, why);
        } catch (const game::TableLoadError& e) {
            why = std::string("cannot check it: ") + e.what();
        }
        if (fields) {
            out[key] = *fields;
            continue;
        }
        // What the game does instead: the newest copy whose text of the key reads.
        int repairFrom = 0;
        // Copies are tried from 1 upwards and the search stops at the first that decodes. If
        // copies 1 and 2 are damaged and 3 reads, repairFrom is 3; if none reads, it stays 0 and
        // the game would start a new value.
        for (int copy = 1; copy <= platform::SettingsStore::kCopies && repairFrom == 0; ++copy) {
            platform::SettingsStore::Value copied;
            std::string ignored;
            const auto* text =
                store.CopyValue(copy, key, copied) ? std::get_if<std::string>(&copied) : nullptr;
            // A table error on a copy counts as a copy that does not read, so the search goes on
            // to the next.
            try {
                if (text && dataKey->fields(*text, ignored)) repairFrom = copy;
            } catch (const game::TableLoadError&) {
            }
        }
        const std::string instead =
            repairFrom > 0 ? "repair it from " + std::string(platform::SettingsStore::kFileName) +
                                 "." + std::to_string(repairFrom)
                           : "start a new one";
        out[key] = Json{
            {"error", why},
            {"play", "keeps this text aside as " + key + ".damaged-<time> and would " + instead}};
        ErrorLine(key + " is damaged (" + platform::SettingsCodec::Clipped(why) +
                  "); the game would keep it aside and " + instead);
    }
    Print(out, 2);
    return 0;
}

// Goes through the game's own load and save code instead of copying the stored texts, so the line
// holds what the game would write after loading this save.
int Export(const std::string& dataDirArg, const std::string& resourcesArg) {
    int status = 0;
    const auto resources = FindResources(resourcesArg, status);
    if (!resources) return status;
    // Read in memory only: a damaged key is set aside in memory, the folder stays as it was.
    platform::SettingsStore copy;
    std::string found;
    if (!ReadStore(dataDirArg, copy, found)) return Fail(NoSave(dataDirArg));
    if (Unreadable(copy)) return Fail(copy.failure());
    if (!found.empty()) ErrorLine(found);
    StateSession session(copy, *resources);
    game::GameInfo info;
    try {
        info.FirstSetting();
    } catch (const game::TableLoadError& e) {
        return Fail(std::string("export: ") + e.what());
    }
    Json line = Json::object();
    line[std::string(SaveMgr::kAccountData)] = info.accountInfo().TranslateSaveData();
    line[std::string(SaveMgr::kInventory)] = info.invenInfo().TranslateSaveData();
    line[std::string(SaveMgr::kStore)] = info.storeInfo().TranslateSaveData();
    line[std::string(SaveMgr::kEtc)] = info.etcInfo().TranslateSaveData();
    line[std::string(SaveMgr::kQuest)] = info.questInfo().TranslateSaveData();
    // Line breaks inside a value are escaped by JSON, so the output stays one line that Import
    // accepts.
    Print(line, -1);
    return 0;
}

// The five texts of an export line, each checked against its class; the reason otherwise.
std::optional<Json> CheckImport(const std::string& text, std::string& why) {
    Json line;
    try {
        line = platform::Json::Parse(text);
    } catch (const platform::JsonError& e) {
        why = std::string("not an export line (") + e.what() + ")";
        return std::nullopt;
    }
    if (!line.is_object()) {
        why = "not an export line (not a JSON object)";
        return std::nullopt;
    }
    // This pass refuses unknown keys and values that are not strings, which is what makes the
    // get<std::string> calls below and in Import sound. Missing keys are left to the next loop: a
    // line with four good keys passes here and fails there.
    for (const auto& [key, value] : line.items()) {
        if (!FindDataKey(key)) {
            why = "unknown key \"" + key + "\"";
            return std::nullopt;
        }
        if (!value.is_string()) {
            why = key + ": not a text";
            return std::nullopt;
        }
    }
    for (const DataKey& k : kDataKeys) {
        const std::string key(k.key);
        if (!line.contains(key)) {
            why = key + ": missing";
            return std::nullopt;
        }
        if (!k.fields(line[key].get<std::string>(), why)) {
            // The decoder has put its own reason in `why`; the key is added in front so the user
            // can tell which of the texts failed.
            why = key + ": " + why;
            return std::nullopt;
        }
    }
    return line;
}

// The order matters: nothing in the data folder is touched until the text has passed its checks,
// and a refusal up to that point leaves the save as it was.
int Import(const std::string& arg, const std::string& dataDirArg, const std::string& resourcesArg) {
    int status = 0;
    const auto resources = FindResources(resourcesArg, status);
    if (!resources) return status;
    std::string why;
    std::optional<Json> line;
    {
        // The inventory's checks read the tables, as the game's load does.
        platform::SettingsStore none;
        StateSession session(none, *resources);
        try {
            // Input that is too large and a line that is refused both leave `line` empty with the
            // reason in `why`, as a table error does, so one test after the block covers all
            // three.
            const auto text = ReadInput(arg, why);
            if (text) line = CheckImport(*text, why);
        } catch (const game::TableLoadError& e) {
            why = std::string("cannot check it: ") + e.what();
        }
    }
    if (!line) return Fail("import refused: " + why);
    const fs::path dir = platform::SettingsStore::ResolveDataDir(dataDirArg);
    if (!platform::SettingsStore::CheckDataDir(dir, &why)) return Fail(why);
    // Declared before the store, so it is released after the store is destroyed, on each way out
    // of the function.
    platform::DataDirLock lock;
    if (!lock.Acquire(dir, why)) return Fail("import: " + why);
    std::string kept;
    // Done under the lock and before the store is opened, so the copy holds the bytes as they were
    // found.
    if (!KeepReplacedSave(dir, kept, why))
        return Fail("import: cannot keep the save it replaces: " + why);

    platform::SettingsStore store;
    if (store.Open(dir) == platform::SettingsStore::OpenResult::Unreadable)
        return Fail("import: " + store.failure());
    {
        StateSession session(store, *resources);
        game::GameInfo info;
        try {
            // The state is first set up from the existing save, and the imported texts then
            // replace its parts. A table error returns here, before any imported text is applied.
            info.FirstSetting();
        } catch (const game::TableLoadError& e) {
            return Fail(std::string("import: ") + e.what());
        }
        const auto text = [&](std::string_view key) {
            return (*line)[std::string(key)].get<std::string>();
        };
        info.accountInfo().SyncClouadData(text(SaveMgr::kAccountData));
        info.invenInfo().SyncClouadData(text(SaveMgr::kInventory));
        info.storeInfo().SyncClouadData(text(SaveMgr::kStore));
        info.etcInfo().SyncClouadData(text(SaveMgr::kEtc));
        info.questInfo().SyncClouadData(text(SaveMgr::kQuest));
        info.SaveData();
    }
    // SaveData alone is not taken as success: the command reports an import only once Flush has
    // succeeded.
    if (!store.Flush()) return Fail("import: cannot write " + store.FilePath().string());
    std::printf("imported into %s%s\n", store.FilePath().c_str(),
                kept.empty() ? "" : (" (the save it replaced is " + kept + ")").c_str());
    return 0;
}

// Needs neither tables nor a data folder, so it opens no session and takes no lock.
int Decode(const std::string& arg) {
    std::string why;
    const auto text = ReadInput(arg, why);
    if (!text) return Fail("decode: " + why);
    auto tree = platform::serial::DecodeToJson(*text);
    if (!tree) return Fail("decode: " + tree.error().ToString());
    Print(tree.value(), 2);
    return 0;
}

}  // namespace

// Keeps the save an import replaces: settings.json copied to
// "settings.json.before-import-YYYYMMDD-HHMMSS" (UTC). True when there was nothing to keep.
bool KeepReplacedSave(const fs::path& dir, std::string& kept, std::string& why) {
    const fs::path main = dir / platform::SettingsStore::kFileName;
    std::error_code ec;
    if (!fs::exists(main, ec)) return true;
    std::string bytes;
    if (!platform::AtomicFile::ReadAll(main, bytes, why, platform::SettingsStore::kMaxFileBytes))
        return false;
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    fs::path backup =
        dir / (std::string(platform::SettingsStore::kFileName) + ".before-import-" + stamp);
    // Two imports in the same second would share a stamp, so a number is added: the second copy's
    // name ends in "-2", the next in "-3".
    for (int n = 2; fs::exists(backup, ec) && n < 1000; ++n)
        backup = dir / (std::string(platform::SettingsStore::kFileName) + ".before-import-" +
                        stamp + "-" + std::to_string(n));
    if (!platform::AtomicFile::Write(backup, bytes, {}, why)) return false;
    // Set only when a copy was written; Import leaves the remark about the replaced save out when
    // this is empty.
    kept = backup.filename().string();
    return true;
}

// The options write straight into this object's members, so it must stay alive and in place until
// the command line has been parsed. `import` and `decode` can share text_ because exactly one
// subcommand is required.
SaveCommand::SaveCommand(CLI::App& cli) {
    save_ = cli.add_subcommand("save", "Show, export, import or decode the saved progress");
    save_->require_subcommand(1);
    const auto addDataDir = [this](CLI::App* sub) {
        sub->add_option("--data-dir", dataDir_, "Folder of the saved progress (settings.json)")
            ->check(CLI::Validator(
                [](std::string& text) {
                    // For a CLI11 validator an empty result means accepted and any other text is
                    // the error shown.
                    return text.empty() ? std::string(
                                              "must not be empty (leave the option out "
                                              "for the default folder)")
                                        : std::string();
                },
                "NOT EMPTY"));
    };
    const auto addResources = [this](CLI::App* sub) {
        sub->add_option("--resources", resources_, "Folder of the data tables (holds Json/)");
    };
    show_ = save_->add_subcommand("show", "Print the store as JSON, data keys decoded");
    addDataDir(show_);
    addResources(show_);
    show_->add_flag("--raw", raw_, "Every value exactly as stored");
    export_ = save_->add_subcommand("export", "Print one line holding the five data keys");
    addDataDir(export_);
    addResources(export_);
    import_ = save_->add_subcommand("import", "Store an exported line (checked whole first)");
    import_->add_option("text", text_, "The exported line, or - to read it from stdin")->required();
    addDataDir(import_);
    addResources(import_);
    decode_ = save_->add_subcommand("decode", "Print any Base64 MS-NRBF stream as a JSON tree");
    decode_->add_option("text", text_, "The Base64 text, or - to read it from stdin")->required();
}

bool SaveCommand::chosen() const {
    return save_->parsed();
}

// Call it after parsing and only when chosen() is true. Decode needs no test of its own: one of
// the four subcommands must have been given, and the other three are ruled out by then.
int SaveCommand::Run() const {
    if (show_->parsed()) return Show(dataDir_, resources_, raw_);
    if (export_->parsed()) return Export(dataDir_, resources_);
    if (import_->parsed()) return Import(text_, dataDir_, resources_);
    return Decode(text_);
}

}  // namespace app
