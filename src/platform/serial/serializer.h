#pragma once
// The object serializer: a saved data object to the Base64 text of an [MS-NRBF] stream, and
// back. This is the header the game uses.
//
//   std::string text = platform::serial::Encode(inventory);            // never fails
//   auto back = platform::serial::Decode<game::InvenData>(text);
//   if (!back) platform::Debug::LogError("save: inventory: " + back.error().ToString());
//
// The stream follows the reference runtime's layout (see nrbf_writer.h and member.h), so any
// conforming decoder reads our saves, and we read theirs of the same classes: class names are
// compared without libraries, members by name.
//
// Decode builds only T and the types its description reaches; a stream holding anything else
// (another root class, an unknown class anywhere, a member of the wrong kind, a cycle, a
// truncated or padded stream, counts beyond the bytes) gives a SerialError and no object. It
// allocates in proportion to the input, never to what the input claims.
//
// Lifetimes: every call is self-contained and results own their data; the object passed to
// Encode must not change during the call. Encoding the same object twice gives the same text.
// Calls keep no state between them (beyond per-type name tables built once), so any thread may
// call them.
//
// Errors: Decode never throws; Result<T> holds the object or a SerialError (serial_error.h)
// whose code says what was wrong and whose message names the member, class or byte offset.
// A missing key is the caller's business (there is no text to decode).

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/base64.h"
#include "platform/serial/object_reader.h"
#include "platform/serial/object_writer.h"
#include "platform/serial/record_parser.h"
#include "platform/serial/result.h"

namespace platform::serial {

// Our library record's name: the assembly our classes belong to, for any decoder that asks.
inline constexpr std::string_view kDefaultLibraryName =
    "Dashline, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

struct EncodeOptions {
    std::string_view libraryName = kDefaultLibraryName;
};

// T: a SerialClass (member.h); a list or dictionary root works too.
template <class T>
std::vector<uint8_t> EncodeBytes(const T& value, const EncodeOptions& options = {}) {
    return detail::WriteStream(value, options.libraryName,
                               [](ByteWriter& out) { return out.Take(); });
}

template <class T>
std::string Encode(const T& value, const EncodeOptions& options = {}) {
    return detail::WriteStream(value, options.libraryName,
                               [](ByteWriter& out) { return Base64::Encode(out.bytes()); });
}

template <class T>
Result<T> DecodeBytes(std::span<const uint8_t> bytes) {
    const ParseOptions options{&detail::AllowedClassNames<T>(), NormalizedNameOf<T>()};
    auto graph = RecordParser::Parse(bytes, options);
    if (!graph) return graph.error();
    const RecordGraph& g = graph.value();
    if (g.objects[g.root].kind != ObjectKind::Class) {
        return SerialError{
            SerialErrorCode::WrongRootClass,
            Concat("the root is not a class object, expected ", Quoted(NormalizedNameOf<T>())),
            SerialError::kNoOffset};
    }
    Binder binder(g, bytes.size());
    T value{};
    if (!detail::ReadObject(binder, g.root, value, NormalizedNameOf<T>())) {
        return std::move(binder.error());
    }
    return value;
}

template <class T>
Result<T> Decode(std::string_view base64) {
    auto bytes = Base64::Decode(base64);
    if (!bytes) return bytes.error();
    return DecodeBytes<T>(bytes.value());
}

// Any stream as a JSON tree of its records (record_json.h shows the shape), building none of
// the game's objects: for tools that show what a save holds.
Result<nlohmann::ordered_json> DecodeBytesToJson(std::span<const uint8_t> bytes);
Result<nlohmann::ordered_json> DecodeToJson(std::string_view base64);

}  // namespace platform::serial
