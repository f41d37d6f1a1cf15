#include "platform/serial/type_name.h"

#include <array>

namespace platform::serial {

std::string TypeName::Normalize(std::string_view name) {
    // Iterative on purpose: the names come from the stream, so no recursion depth to exploit.
    // A '[' right after a generic list's '[' or ',' opens one argument; inside an argument the
    // first ',' at its own level starts the library name, which runs to the argument's ']'.
    // Generic arguments nest a few levels in practice; deeper names are refused as malformed.
    enum Bracket : char { kList, kArgument };
    std::array<Bracket, 32> open{};
    size_t depth = 0;
    std::string out;
    out.reserve(name.size());
    char prev = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '[') {
            const bool argument =
                depth > 0 && open[depth - 1] == kList && (prev == '[' || prev == ',');
            if (depth == open.size()) return {};
            open[depth++] = argument ? kArgument : kList;
        } else if (c == ']') {
            if (depth == 0) return {};
            --depth;
        } else if (c == ',' && (depth == 0 || open[depth - 1] == kArgument)) {
            if (depth == 0) break;  // the whole name is library-qualified
            const size_t close = name.find(']', i);
            if (close == std::string_view::npos) return {};
            i = close - 1;
            continue;
        }
        out.push_back(c);
        prev = c;
    }
    if (depth != 0) return {};
    return out;
}

}  // namespace platform::serial
