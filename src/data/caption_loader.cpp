#include "data/caption_loader.h"

#include "core/contents_util.h"
#include "data/table_load_error.h"

namespace game {

CaptionLoader::CaptionLoader(LanguageSource language) : _language(std::move(language)) {
    LoadAllData();
}

std::string CaptionLoader::GetCaptionName() const {
    return "caption-" + ContentsUtil::GetLangString(_language ? _language() : LangType::En);
}

void CaptionLoader::LoadAllData() {
    const std::string name = GetCaptionName();
    const platform::JsonValue table = GetResDict(name);
    std::vector<std::pair<std::string, std::optional<std::string>>> captions;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> byId;
    try {
        if (!table.is_object()) TableLoadError::Throw("", "the table is not a JSON object");
        captions.reserve(table.size());
        for (const auto& [id, text] : table.items()) {
            if (text.is_string())
                captions.emplace_back(id, text.get<std::string>());
            else if (text.is_null())
                captions.emplace_back(id, std::nullopt);
            else
                TableLoadError::Throw(id, "expected a caption text (string or null), found " +
                                              platform::Json::ValueText(text));
            byId.emplace(id, captions.size() - 1);
        }
    } catch (TableLoadError& e) {
        e.SetTable(name);
        throw;
    }
    _tableName = name;
    _captionTable = std::move(captions);
    _byId = std::move(byId);
}

std::optional<std::string> CaptionLoader::GetCaption(std::string_view captId) const {
    auto it = _byId.find(captId);
    if (it == _byId.end()) return std::string();
    return _captionTable[it->second].second;
}

bool CaptionLoader::HasCaption(std::string_view captId) const {
    return _byId.find(captId) != _byId.end();
}

}  // namespace game
