#include "util/text_format.h"

namespace game {

std::string FormatTextList(std::string_view pattern, std::span<const std::string> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t i = 0;
    while (i < pattern.size()) {
        // A doubled brace is how a caption writes a brace of its own: it shows as one.
        if ((pattern[i] == '{' || pattern[i] == '}') && i + 1 < pattern.size() &&
            pattern[i + 1] == pattern[i]) {
            out += pattern[i];
            i += 2;
            continue;
        }
        if (pattern[i] == '{') {
            // "{" digits "}" naming an argument is replaced; anything else is literal text.
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool known = true;
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') {
                if (known) index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
                known = known && index < args.size();
                ++j;
            }
            if (known && j > i + 1 && j < pattern.size() && pattern[j] == '}') {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        out += pattern[i++];
    }
    return out;
}

}  // namespace game
