#include "platform/serial/type_name.h"

#include <vector>

namespace platform::serial {

std::string TypeName::Normalize(std::string_view name) {
    // Iterative on purpose: the names come from the stream, so no recursion depth to exploit.
    // A '[' right after a generic list's '[' or ',' opens one argument; inside an argument the
    // first ',' at its own level starts the library name, which runs to the argument's ']'.
    enum Bracket : char { kList, kArgument };
    std::vector<Bracket> open;
    std::string out;
    out.reserve(name.size());
    char prev = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '[') {
            const bool argument = !open.empty() && open.back() == kList && (prev == '[' || prev == ',');
            open.push_back(argument ? kArgument : kList);
        } else if (c == ']') {
            if (open.empty()) return {};
            open.pop_back();
        } else if (c == ',' && (open.empty() || open.back() == kArgument)) {
            if (open.empty()) break;  // the whole name is library-qualified
            const size_t close = name.find(']', i);
            if (close == std::string_view::npos) return {};
            i = close - 1;
            continue;
        }
        out.push_back(c);
        prev = c;
    }
    if (!open.empty()) return {};
    return out;
}

}  // namespace platform::serial
