#pragma once
// RecordParser: one [MS-NRBF] stream to a RecordGraph, checking everything the bytes claim.
//
// Guarantees, for any input: no read past the end; every declared count and length is checked
// against the bytes left before anything is sized by it (null runs, which compress, are kept as
// runs); nesting of inline records stops at kMaxDepth; ids are unique; libraries are defined
// before use; references (forward ones included) and the root resolve; the stream ends with its
// end record and nothing after it. Anything else is a SerialError.
//
// With `allowedClasses` set (the typed reader), a class record whose normalized name is not in
// the list is refused as it is met, and the root record must be `expectedRoot`: objects of
// classes nobody asked for are never even collected.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/record_graph.h"
#include "platform/serial/result.h"

namespace platform::serial {

struct ParseOptions {
    const std::vector<std::string>* allowedClasses = nullptr;  // normalized names
    std::string_view expectedRoot;                             // normalized name
};

class RecordParser {
  public:
    static constexpr int kMaxDepth = 64;

    // The graph views `bytes`: keep them alive while it is used.
    static Result<RecordGraph> Parse(std::span<const uint8_t> bytes,
                                     const ParseOptions& options = {});
};

}  // namespace platform::serial
