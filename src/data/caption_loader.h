#pragma once
// The captions of the current language: "caption-kr" for Korean, "caption-en" for every other
// language. The language is asked of the language source each time the table (re)loads, so a
// language change followed by LoadAllData() switches the texts in place.
//
// A reload reads the new table completely before replacing the old one: a broken table leaves
// the previous captions in place and throws TableLoadError.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/game_types.h"
#include "data/language_table.h"
#include "data/res_loader.h"

namespace game {

class CaptionLoader final : public ResLoader {
  public:
    using LanguageSource = std::function<LangType()>;

    explicit CaptionLoader(LanguageSource language);
    void LoadAllData() override;

    // The text of the id; the empty text for an unknown id; nullopt where the table has null.
    std::optional<std::string> GetCaption(std::string_view captId) const;
    bool HasCaption(std::string_view captId) const;

    // The captions in file order (id, text).
    const std::vector<std::pair<std::string, std::optional<std::string>>>& captions() const {
        return _table.entries();
    }
    const std::string& tableName() const { return _table.tableName(); }

  private:
    LanguageSource _language;
    LanguageTable<std::optional<std::string>> _table;
};

}  // namespace game
