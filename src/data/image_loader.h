#pragma once
// Image resource paths of the current language ("image-kr" for Korean, "image-en" otherwise),
// reloaded in place on a language change like the captions.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/game_types.h"
#include "data/res_loader.h"

namespace game {

class ImageLoader final : public ResLoader {
public:
    using LanguageSource = std::function<LangType()>;

    explicit ImageLoader(LanguageSource language);
    void LoadAllData() override;

    // The path of the id, or the empty text when unknown (or null in the table).
    std::string GetPath(std::string_view id) const;

    const std::vector<std::pair<std::string, std::string>>& paths() const { return _pathTable; }
    const std::string& tableName() const { return _tableName; }

private:
    std::string GetImageName() const;

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    LanguageSource _language;
    std::string _tableName;
    std::vector<std::pair<std::string, std::string>> _pathTable;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> _byId;
};

}  // namespace game
