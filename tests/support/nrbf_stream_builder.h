/*
 * Assembles NRBF streams from chained calls: the record methods write a type byte through Record,
 * then their fields through the primitive writers, which append to one shared buffer. Nothing is
 * validated or completed, so ids, record order, member values and the closing record are the
 * caller's job, and a test can break each on purpose. ReadVector instead loads a stored stream as
 * Base64 text, still to be decoded.
 */
#pragma once
// Hand-written NRBF streams for the reader tests: the bytes a foreign or hostile writer could
// produce, record by record.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/serial/byte_writer.h"
#include "platform/serial/nrbf_format.h"

namespace test {

using platform::serial::BinaryType;
using platform::serial::PrimitiveType;
using platform::serial::RecordType;

// Which fields reach the stream depends on `type`. For a kind other than the four named below,
// such as a string, Class writes the name and type byte and ignores the rest.
struct MemberDecl {
    MemberDecl(std::string name_, BinaryType type_, PrimitiveType primitive_ = PrimitiveType::None,
               std::string className_ = {}, int32_t libraryId_ = 0)
        : name(std::move(name_)),
          type(type_),
          primitive(primitive_),
          className(std::move(className_)),
          libraryId(libraryId_) {}

    std::string name;
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive, PrimitiveArray
    std::string className;                          // SystemClass, Class
    int32_t libraryId = 0;                          // Class
};

class StreamBuilder {
  public:
    StreamBuilder& Header(int32_t rootId = 1) {
        // After the root id come the header id, -1, and the format version, 1.0.
        Record(RecordType::SerializedStreamHeader).I32(rootId).I32(-1).I32(1).I32(0);
        return *this;
    }
    StreamBuilder& Library(int32_t id, std::string_view name) {
        return Record(RecordType::BinaryLibrary).I32(id).Str(name);
    }
    // ClassWithMembersAndTypes (libraryId > 0) or SystemClassWithMembersAndTypes (libraryId 0).
    StreamBuilder& Class(int32_t id, std::string_view name, const std::vector<MemberDecl>& members,
                         int32_t libraryId) {
        Record(libraryId > 0 ? RecordType::ClassWithMembersAndTypes
                             : RecordType::SystemClassWithMembersAndTypes);
        // The count is taken from `members`, so it agrees with the names that follow. A stream
        // with a wrong count has to be spelled out with Record, I32 and Str.
        I32(id).Str(name).I32(static_cast<int32_t>(members.size()));
        // Three passes, because the format groups all names, then all type bytes, then the extra
        // type info. A primitive `a` and a class member `b` give "a", "b", two type bytes, a's
        // primitive byte, then b's class name and library id.
        for (const auto& m : members) Str(m.name);
        for (const auto& m : members) U8(static_cast<uint8_t>(m.type));
        for (const auto& m : members) {
            if (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray) {
                U8(static_cast<uint8_t>(m.primitive));
            } else if (m.type == BinaryType::SystemClass) {
                Str(m.className);
            } else if (m.type == BinaryType::Class) {
                Str(m.className).I32(m.libraryId);
            }
        }
        // Only the record with a library carries this trailing id; a reader would take it for the
        // first member value after a system class.
        if (libraryId > 0) I32(libraryId);
        return *this;
    }
    // Reuses the member layout of the earlier class record whose object id is `metadataId`; the
    // caller appends just the values.
    StreamBuilder& ClassWithId(int32_t id, int32_t metadataId) {
        return Record(RecordType::ClassWithId).I32(id).I32(metadataId);
    }
    StreamBuilder& String(int32_t id, std::string_view text) {
        return Record(RecordType::BinaryObjectString).I32(id).Str(text);
    }
    StreamBuilder& Ref(int32_t id) { return Record(RecordType::MemberReference).I32(id); }
    StreamBuilder& Null() { return Record(RecordType::ObjectNull); }
    StreamBuilder& End() { return Record(RecordType::MessageEnd); }

    StreamBuilder& Record(RecordType t) { return U8(static_cast<uint8_t>(t)); }
    StreamBuilder& U8(uint8_t v) {
        out_.U8(v);
        return *this;
    }
    StreamBuilder& I32(int32_t v) {
        out_.I32(v);
        return *this;
    }
    StreamBuilder& I64(int64_t v) {
        out_.I64(v);
        return *this;
    }
    StreamBuilder& F64(double v) {
        out_.F64(v);
        return *this;
    }
    StreamBuilder& Str(std::string_view s) {
        out_.String(s);
        return *this;
    }

    std::vector<uint8_t> bytes() const {
        const auto b = out_.bytes();
        return {b.begin(), b.end()};
    }

  private:
    platform::serial::ByteWriter out_;
};

// A reference stream of tests/fixtures/nrbf, as its Base64 text.
inline std::string ReadVector(std::string_view name) {
    // A file that cannot be opened yields an empty string, not an error here.
    std::ifstream in(std::string(DASHLINE_FIXTURES_DIR) + "/nrbf/" + std::string(name) + ".b64");
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

}  // namespace test
