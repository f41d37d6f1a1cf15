#pragma once
// Image resource paths of the current language ("image-kr" for Korean, "image-en" otherwise),
// reloaded in place on a language change like the captions.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/game_types.h"
#include "data/language_table.h"
#include "data/res_loader.h"

namespace game {

class ImageLoader final : public ResLoader {
  public:
    using LanguageSource = std::function<LangType()>;

    explicit ImageLoader(LanguageSource language);
    void LoadAllData() override;

    // The path of the id, or the empty text when unknown (or null in the table).
    std::string GetPath(std::string_view id) const;

    const std::vector<std::pair<std::string, std::string>>& paths() const {
        return _table.entries();
    }
    const std::string& tableName() const { return _table.tableName(); }

  private:
    LanguageSource _language;
    LanguageTable<std::string> _table;
};

}  // namespace game
