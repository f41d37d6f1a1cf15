#include "platform/render/font_locator.h"

#include <fontconfig/fontconfig.h>

namespace platform::render {
namespace {

bool Covers(FcPattern* font) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || chars == nullptr) {
        return false;
    }
    // 대 (Hangul syllable), 가 (the first syllable) and a Latin letter.
    return FcCharSetHasChar(chars, 0xB300) && FcCharSetHasChar(chars, 0xAC00) &&
           FcCharSetHasChar(chars, 'D');
}

std::optional<std::string> FileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(file));
}

}  // namespace

std::optional<std::string> FontLocator::Find(const FontQuery& query) {
    // A private configuration, released afterwards: the process keeps no fontconfig state.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(query.family.c_str()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(query.lang.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, query.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    std::optional<std::string> path;
    // The sorted list starts with the best match; take the first that really covers the text
    // (fontconfig falls back to any font when the family is missing).
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    if (sorted != nullptr) {
        for (int i = 0; i < sorted->nfont && !path; ++i) {
            FcPattern* font = FcFontRenderPrepare(config, pattern, sorted->fonts[i]);
            if (font != nullptr) {
                if (Covers(font)) path = FileOf(font);
                FcPatternDestroy(font);
            }
        }
        FcFontSetDestroy(sorted);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return path;
}

}  // namespace platform::render
