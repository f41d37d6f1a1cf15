/*
 * Builds the id-to-path table for whichever language the stored callback reports at the moment of
 * loading. Running LoadAllData again is therefore all a language switch needs.
 */
#include "data/image_loader.h"

#include "data/table_load_error.h"

namespace game {
namespace {

// A null path reads as no path.
std::string ReadPath(const std::string& id, const platform::JsonValue& path) {
    if (path.is_string()) return path.get<std::string>();
    if (!path.is_null())
        TableLoadError::Throw(id,
                              "expected a path (string), found " + platform::Json::ValueText(path));
    return std::string();
}

}  // namespace

ImageLoader::ImageLoader(LanguageSource language) : _language(std::move(language)) {
    // Runs once both members exist, because the load calls _language and fills _table.
    LoadAllData();
}

void ImageLoader::LoadAllData() {
    const std::string name =
        LanguageTable<std::string>::TableName("image", _language ? _language() : LangType::En);
    _table.Load(name, GetResDict(name), &ReadPath);
}

std::string ImageLoader::GetPath(std::string_view id) const {
    const std::string* path = _table.Find(id);
    // Returns a copy, since a reload replaces the entries Find points into.
    return path ? *path : std::string();
}

}  // namespace game
