/*
 * Turns six JSON table texts into theme and model path lists without repeats, plus two maximum
 * list lengths. Read loads the texts and passes them to FromTexts as pointers, where null stands
 * for a table that was not found. Each text goes through Parse, which yields nothing on bad JSON,
 * and then Records, which yields nothing when the expected shape is absent; that table's fields
 * then keep their defaults while the other tables are still read. The ordered JSON type keeps
 * records in file order, on which the lists and ModelPath::index depend.
 */
#include "assets/table_paths.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/app/debug.h"
#include "platform/json/json.h"
#include "platform/resources/resources.h"

namespace assets {
namespace {

using Json = nlohmann::ordered_json;

// The records of a keyed table ({"<table>": {"<id>": {...}, ...}}), or null.
const Json* Records(const Json& root, const char* table) {
    if (!root.is_object()) return nullptr;
    auto it = root.find(table);
    if (it == root.end() || !it->is_object()) return nullptr;
    // The result points into root, so callers must keep the parsed document alive while they walk
    // the records.
    return &*it;
}

std::optional<Json> Parse(const std::string* text, const char* table) {
    // Null returns silently, because Load has already warned about a table it could not find.
    if (text == nullptr) return std::nullopt;
    // Nesting is capped before nlohmann builds (and later tears down, recursively) the tree.
    Json j = platform::Json::WithinDepth(*text) ? Json::parse(*text, nullptr, false)
                                                : Json(Json::value_t::discarded);
    // Parsing with exceptions off gives a discarded value for malformed text, and text nested too
    // deep is given the same value, so one check covers both.
    if (j.is_discarded()) {
        platform::Debug::LogWarning(std::string("assets: table '") + table +
                                    "' is not valid JSON; no assets registered from it");
        return std::nullopt;
    }
    return j;
}

std::string Text(const Json& record, const char* key) {
    auto it = record.find(key);
    // A missing key and a value that is not a string both read as empty text.
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Items of a list text ("a,b,c"), blanks dropped.
int ListCount(const Json& record, const char* key) {
    const std::string list = Text(record, key);
    int n = 0;
    size_t start = 0;
    // The <= also admits the empty piece after a final comma, which is blank and so not counted.
    // For "a, ,b" the pieces are "a", " " and "b", which gives 2.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        const std::string item = list.substr(start, end - start);
        if (item.find_first_not_of(" \t") != std::string::npos) ++n;
        start = end + 1;
    }
    return n;
}

// "RRGGBBAA"; anything else is no colour (the loaders judge the record).
std::optional<glm::vec4> Colour(const Json& record, const char* key) {
    const std::string t = Text(record, key);
    if (t.size() != 8 || t.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    glm::vec4 c;
    // Each pair of hex digits becomes one channel from 0 to 1: "FF800000" gives 1, 128/255 (about
    // 0.502), 0 and 0.
    for (int i = 0; i < 4; ++i)
        c[i] = static_cast<float>(std::strtoul(t.substr(i * 2, 2).c_str(), nullptr, 16)) / 255.0f;
    return c;
}

void AddUnique(std::vector<std::string>& list, const std::string& path) {
    if (!path.empty() && std::find(list.begin(), list.end(), path) == list.end())
        list.push_back(path);
}

std::vector<ModelPath> Models(const std::string* text, const char* table, bool colours) {
    std::vector<ModelPath> out;
    const auto root = Parse(text, table);
    const Json* records = root ? Records(*root, table) : nullptr;
    if (records == nullptr) return out;
    int position = 0;
    for (const auto& [id, record] : records->items()) {
        if (!record.is_object()) continue;
        ModelPath m;
        m.id = id;
        // The position advances before the path checks, so a record with an empty or repeated path
        // still uses up an index. Paths A, A, B give two entries, with indexes 0 and 2.
        m.index = position++;
        m.path = Text(record, "pfPath");
        m.iconName = Text(record, "iconName");
        if (colours) {
            m.color = Colour(record, "color");
            m.color2 = Colour(record, "color2");
        }
        if (m.path.empty()) continue;
        const bool seen = std::any_of(out.begin(), out.end(),
                                      [&](const ModelPath& o) { return o.path == m.path; });
        // The first record with a given path wins; the id, icon and colours of later ones are
        // dropped.
        if (!seen) out.push_back(std::move(m));
    }
    return out;
}

std::optional<std::string> Load(const char* table) {
    auto text = platform::Resources::LoadText(std::string("Json/") + table);
    if (!text)
        platform::Debug::LogWarning(std::string("assets: table '") + table +
                                    "' not found; no assets registered from it");
    return text;
}

}  // namespace

std::string ModelPath::name() const {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

TablePaths TablePaths::FromTexts(const std::string* track, const std::string* race,
                                 const std::string* character, const std::string* trainer,
                                 const std::string* racer, const std::string* arena) {
    TablePaths t;
    if (const auto root = Parse(track, "track"); root) {
        if (const Json* records = Records(*root, "track"))
            for (const auto& [id, r] : records->items())
                if (r.is_object()) AddUnique(t.lobbyThemes, Text(r, "themePath"));
    }
    if (const auto root = Parse(race, "race"); root) {
        if (const Json* records = Records(*root, "race")) {
            for (const auto& [id, r] : records->items()) {
                if (!r.is_object()) continue;
                AddUnique(t.raceThemes, Text(r, "themePath"));
                t.maxRaceRacers = std::max(t.maxRaceRacers, ListCount(r, "racers"));
            }
        }
    }
    if (const auto root = Parse(arena, "arena"); root) {
        if (const Json* records = Records(*root, "arena"))
            for (const auto& [id, r] : records->items())
                if (r.is_object())
                    t.maxArenaTrainers = std::max(t.maxArenaTrainers, ListCount(r, "trainers"));
    }
    t.characters = Models(character, "character", true);
    t.trainers = Models(trainer, "trainer", false);
    t.racers = Models(racer, "racer", false);
    return t;
}

TablePaths TablePaths::Read() {
    const auto track = Load("track"), race = Load("race"), character = Load("character"),
               trainer = Load("trainer"), racer = Load("racer"), arena = Load("arena");
    // The pointers refer to the optionals above, which outlive the FromTexts call. Taking the
    // argument by value would leave them dangling.
    auto ptr = [](const std::optional<std::string>& s) { return s ? &*s : nullptr; };
    return FromTexts(ptr(track), ptr(race), ptr(character), ptr(trainer), ptr(racer), ptr(arena));
}

}  // namespace assets
