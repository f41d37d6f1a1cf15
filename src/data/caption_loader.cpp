/*
 * Chooses the caption table by language, loads it through a strict reader and looks texts up by
 * id, keeping a null text distinct from an unknown id.
 */
#include "data/caption_loader.h"

#include "data/table_load_error.h"

namespace game {
namespace {

std::optional<std::string> ReadCaption(const std::string& id, const platform::JsonValue& text) {
    if (text.is_string()) return text.get<std::string>();
    if (!text.is_null())
        TableLoadError::Throw(id, "expected a caption text (string or null), found " +
                                      platform::Json::ValueText(text));
    return std::nullopt;
}

}  // namespace

CaptionLoader::CaptionLoader(LanguageSource language) : _language(std::move(language)) {
    // The load calls _language, so the source has to be stored first, as the initialiser does.
    LoadAllData();
}

void CaptionLoader::LoadAllData() {
    // An empty language source falls back to English.
    const std::string name = LanguageTable<std::optional<std::string>>::TableName(
        "caption", _language ? _language() : LangType::En);
    _table.Load(name, GetResDict(name), &ReadCaption);
}

std::optional<std::string> CaptionLoader::GetCaption(std::string_view captId) const {
    const std::optional<std::string>* text = _table.Find(captId);
    // Copies the stored optional, so a null caption stays nullopt.
    return text ? *text : std::string();
}

bool CaptionLoader::HasCaption(std::string_view captId) const {
    return _table.Find(captId) != nullptr;
}

}  // namespace game
