#pragma once
// The fields of a form body (application/x-www-form-urlencoded) or of a query text, read
// strictly: "k=v" pairs joined by '&', '+' for a space, "%XX" for any byte. A malformed escape,
// a pair without '=', an empty or repeated name, or more than `maxFields` pairs makes the whole
// text malformed (nothing) rather than half-read: a client that sends such a thing is broken or
// hostile, and guessing what it meant would let two readers of one request disagree.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace server {

using FormFields = std::map<std::string, std::string, std::less<>>;

// An empty text has no fields (and is well formed).
std::optional<FormFields> ParseForm(std::string_view text, size_t maxFields = 32);

// One percent-encoded component ('+' read as a space); nothing for a malformed escape.
std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace server
