/*
 * Chains Base64 text, bytes, record graph and JSON tree, returning the first error met.
 */
#include "platform/serial/serializer.h"

#include "platform/serial/record_json.h"

namespace platform::serial {

Result<nlohmann::ordered_json> DecodeBytesToJson(std::span<const uint8_t> bytes) {
    // Default options accept any class; the graph views `bytes`, which must outlive Build.
    auto graph = RecordParser::Parse(bytes);
    if (!graph) return graph.error();
    return RecordJson::Build(graph.value(), bytes.size());
}

Result<nlohmann::ordered_json> DecodeToJson(std::string_view base64) {
    auto bytes = Base64::Decode(base64);
    if (!bytes) return bytes.error();
    return DecodeBytesToJson(bytes.value());
}

}  // namespace platform::serial
