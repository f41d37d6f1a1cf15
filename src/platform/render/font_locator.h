#pragma once
// Finds font files through fontconfig. The game's text is English and Korean, so a font is only
// accepted when it has glyphs for Hangul as well as Latin letters.

#include <optional>
#include <string>

namespace platform::render {

struct FontQuery {
    std::string family = "NanumSquareRound";  // preferred; any font that covers the text will do
    bool bold = false;
    std::string lang = "ko";
};

class FontLocator {
  public:
    // The path of the best installed match that covers Hangul and Latin, or nothing.
    static std::optional<std::string> Find(const FontQuery& query = {});
};

}  // namespace platform::render
