#include "data/image_loader.h"

#include "core/contents_util.h"
#include "data/table_load_error.h"

namespace game {

ImageLoader::ImageLoader(LanguageSource language) : _language(std::move(language)) {
    LoadAllData();
}

std::string ImageLoader::GetImageName() const {
    return "image-" + ContentsUtil::GetLangString(_language ? _language() : LangType::En);
}

void ImageLoader::LoadAllData() {
    const std::string name = GetImageName();
    const platform::JsonValue table = GetResDict(name);
    std::vector<std::pair<std::string, std::string>> paths;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> byId;
    try {
        if (!table.is_object()) TableLoadError::Throw("", "the table is not a JSON object");
        paths.reserve(table.size());
        for (const auto& [id, path] : table.items()) {
            if (path.is_string())
                paths.emplace_back(id, path.get<std::string>());
            else if (path.is_null())
                paths.emplace_back(id, std::string());
            else
                TableLoadError::Throw(id, "expected a path (string), found " +
                                              platform::Json::ValueText(path));
            byId.emplace(id, paths.size() - 1);
        }
    } catch (TableLoadError& e) {
        e.SetTable(name);
        throw;
    }
    _tableName = name;
    _pathTable = std::move(paths);
    _byId = std::move(byId);
}

std::string ImageLoader::GetPath(std::string_view id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? std::string() : _pathTable[it->second].second;
}

}  // namespace game
