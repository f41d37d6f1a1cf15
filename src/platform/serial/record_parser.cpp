/*
 * Runs one reader over the bytes to fill a graph, handing back either the graph or the error that
 * stopped the reader.
 */
#include "platform/serial/record_parser.h"

#include "platform/serial/stream_reader.h"

namespace platform::serial {

Result<RecordGraph> RecordParser::Parse(std::span<const uint8_t> bytes,
                                        const ParseOptions& options) {
    RecordGraph graph;
    detail::StreamReader reader(bytes, options, graph);
    if (!reader.Run()) return std::move(reader.error());
    return graph;
}

}  // namespace platform::serial
