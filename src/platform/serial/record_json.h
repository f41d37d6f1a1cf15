#pragma once
// RecordJson: a RecordGraph as a JSON tree, for people reading a save (`save decode`).
//
// It builds nothing of the game: every class of the stream is shown by its record, whatever the
// class. Shape of the tree:
//   {"rootId": 1, "headerId": -1, "libraries": [{"id": 2, "name": "..."}],
//    "root": <node>, "unreferenced": [<node>, ...]}   (the last only when some object is)
//   class:  {"$id": 1, "class": "InvenData", "library": "...",
//            "members": {"_level": {"type": "Double", "value": 2.0}, ...}}
//   array:  {"$id": 7, "array": "Int32", "shape": "Single", "lengths": [4], "items": [...]}
//   string: the text (invalid UTF-8 shown as U+FFFD); null: null; primitives: their value
//   (date-times as {"ticks", "kind", "text"}, chars and decimals as text, NaN as "NaN").
// An object is written out where the walk from the root first meets it; every later reference
// to it, a cycle included, is {"$ref": id}. Strings are repeated in place. In arrays, a run of
// up to kMaxNullsInline nulls shows as nulls, a longer one as {"$nulls": count}.
// So the tree is about the size of the stream; its depth stops at kMaxDepth (an error, as is
// the node budget, a safety net no real stream reaches).

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/serial/record_graph.h"
#include "platform/serial/result.h"

namespace platform::serial {

class RecordJson {
  public:
    static constexpr int kMaxDepth = 256;
    static constexpr int32_t kMaxNullsInline = 16;

    // `streamBytes`: size of the stream the graph came from, which sets the node budget.
    static Result<nlohmann::ordered_json> Build(const RecordGraph& graph, size_t streamBytes);
};

}  // namespace platform::serial
