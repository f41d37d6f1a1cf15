/*
 * Renders a decoded record graph as a JSON tree. Build starts a depth-first walk at the root:
 * ObjectNode expands a class or array where it is first met, ClassNode and ArrayNode pass their
 * values to Node, and Node comes back to ObjectNode for references. A second loop expands whatever
 * the first walk did not reach. One Builder serves both, so visited marks and the node budget
 * carry over. A false return means error_ is set, and the whole build stops there.
 */
#include "platform/serial/record_json.h"

#include <bit>
#include <cmath>

#include "platform/time/date_time.h"

namespace platform::serial {
namespace {

using Json = nlohmann::ordered_json;

// Picks the sequence length from the range of cp, then spreads its bits over 6-bit groups. U+20AC
// takes the three-byte form and becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// JSON text must be valid UTF-8 (nlohmann refuses to dump anything else).
std::string SanitizeUtf8(std::string_view in) {
    // Indexed by the number of continuation bytes: the smallest code point that needs that length.
    // Anything lower is an overlong form, such as E0 80 AF for 0x2F, and is rejected.
    static constexpr uint32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const auto lead = static_cast<uint8_t>(in[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        // Zero marks a byte that cannot lead: a continuation byte, C0 or C1, which could only
        // start overlong forms, or F5 and above, which would pass 0x10FFFF.
        const int extra = lead >= 0xC2 && lead <= 0xDF   ? 1
                          : lead >= 0xE0 && lead <= 0xEF ? 2
                          : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                         : 0;
        const size_t length = static_cast<size_t>(extra) + 1;
        bool valid = extra > 0 && i + length <= in.size();
        // Keeps the payload bits of the lead: masks 0x1F, 0x0F and 0x07 for 1, 2 and 3
        // continuation bytes.
        uint32_t cp = lead & (0x3F >> extra);
        // valid is tested first, so a sequence cut off by the end of the input is not read past
        // that end.
        for (size_t k = 1; valid && k < length; ++k) {
            const auto b = static_cast<uint8_t>(in[i + k]);
            valid = (b & 0xC0) == 0x80;
            cp = (cp << 6) | (b & 0x3F);
        }
        valid =
            valid && cp >= kMinForLength[extra] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        // Only one byte is skipped, so decoding picks up again at the next possible lead. E2 82 41
        // gives U+FFFD twice and then the letter A.
        if (!valid) {
            AppendUtf8(out, 0xFFFD);
            ++i;
            continue;
        }
        out.append(in.substr(i, length));
        i += length;
    }
    return out;
}

std::string_view ShapeName(BinaryArrayType shape) {
    switch (shape) {
        case BinaryArrayType::Single:
            return "Single";
        case BinaryArrayType::Jagged:
            return "Jagged";
        case BinaryArrayType::Rectangular:
            return "Rectangular";
        case BinaryArrayType::SingleOffset:
            return "SingleOffset";
        case BinaryArrayType::JaggedOffset:
            return "JaggedOffset";
        case BinaryArrayType::RectangularOffset:
            return "RectangularOffset";
    }
    return "?";
}

// For an array this receives the element type: an Int32 array gives "Int32", and an array of Int32
// arrays gives "Int32[]".
std::string TypeText(const MemberType& t) {
    switch (t.binary) {
        case BinaryType::Primitive:
            return std::string(PrimitiveName(t.primitive));
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
        case BinaryType::Class:
            return SanitizeUtf8(t.className);
        case BinaryType::ObjectArray:
            return "Object[]";
        case BinaryType::StringArray:
            return "String[]";
        case BinaryType::PrimitiveArray:
            return Concat(PrimitiveName(t.primitive), "[]");
    }
    return "?";
}

// JSON has no literal for these values and nlohmann would dump them as null, so they become
// strings.
Json Floating(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    return d;
}

class Builder {
  public:
    Builder(const RecordGraph& g, size_t budget)
        : g_(g), state_(g.objects.size(), 0), budget_(budget) {}

    bool Node(const Value& v, Json& out);
    bool ObjectNode(uint32_t index, Json& out);
    const std::vector<uint8_t>& state() const { return state_; }
    SerialError& error() { return error_; }

  private:
    // Build compares with 0 to find unseen objects, so kUnseen must stay 0.
    enum : uint8_t { kUnseen = 0, kOpen = 1, kDone = 2 };

    // Compares before subtracting, since the unsigned budget would wrap around instead of going
    // negative.
    bool Spend(size_t n) {
        if (n <= budget_) {
            budget_ -= n;
            return true;
        }
        error_ =
            SerialError{SerialErrorCode::TooLarge, "the stream expands to too many values to show",
                        SerialError::kNoOffset};
        return false;
    }
    Json Primitive(const Value& v) const;
    bool ClassNode(const Object& o, Json& out);
    bool ArrayNode(const Object& o, Json& out);

    const RecordGraph& g_;
    std::vector<uint8_t> state_;
    size_t budget_;
    int depth_ = 0;
    SerialError error_;
};

Json Builder::Primitive(const Value& v) const {
    const uint64_t b = v.bits;
    switch (v.primitive) {
        case PrimitiveType::Boolean:
            return b != 0;
        case PrimitiveType::Byte:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            return b;
        case PrimitiveType::SByte:
        case PrimitiveType::Int16:
        case PrimitiveType::Int32:
        case PrimitiveType::Int64:
            // The payload is sign-extended to 64 bits, so the cast restores negative numbers of
            // the narrower types too.
            return static_cast<int64_t>(b);
        case PrimitiveType::Single:
            // The low 32 bits are the float's pattern. Widening to double is exact and shows the
            // stored value: 0.1f prints as 0.10000000149011612.
            return Floating(std::bit_cast<float>(static_cast<uint32_t>(b)));
        case PrimitiveType::Double:
            return Floating(std::bit_cast<double>(b));
        case PrimitiveType::Char: {
            std::string text;
            AppendUtf8(text, static_cast<uint32_t>(b));
            return text;
        }
        case PrimitiveType::Decimal:
            return SanitizeUtf8(g_.decimals[b]);
        case PrimitiveType::TimeSpan:
            return Json{{"ticks", static_cast<int64_t>(b)}};
        case PrimitiveType::DateTime: {
            DateTime t;
            // A value that is no valid date-time keeps its raw number in the output instead of
            // failing the dump.
            if (!DateTime::FromBinary(static_cast<int64_t>(b), t)) {
                return Json{{"raw", static_cast<int64_t>(b)}, {"valid", false}};
            }
            static constexpr const char* kKinds[] = {"Unspecified", "Utc", "Local"};
            return Json{{"ticks", t.ticks()},
                        {"kind", kKinds[static_cast<int>(t.kind())]},
                        {"text", t.ToString()}};
        }
        default:
            return nullptr;
    }
}

// Costs one unit per value before its kind is looked at, so back references and repeated strings
// count as well.
bool Builder::Node(const Value& v, Json& out) {
    if (!Spend(1)) return false;
    switch (v.kind) {
        case ValueKind::Null:
        case ValueKind::NullRun:
        case ValueKind::Failed:
            out = nullptr;
            return true;
        case ValueKind::Primitive:
            out = Primitive(v);
            return true;
        case ValueKind::Object:
            return ObjectNode(v.index(), out);
    }
    return true;
}

bool Builder::ObjectNode(uint32_t index, Json& out) {
    const Object& o = g_.objects[index];
    if (o.kind == ObjectKind::String) {
        // Strings skip the visited check and are repeated in place. The mark only keeps them out
        // of the unreferenced list.
        state_[index] = kDone;
        out = SanitizeUtf8(g_.Text(o));
        return true;
    }
    if (state_[index] != kUnseen) {
        out = Json{{"$ref", o.id}};
        return true;
    }
    // Limits the recursion: 256 nested objects pass and the 257th fails. The check comes after the
    // visited test, so a back reference at the limit still works.
    if (depth_ >= RecordJson::kMaxDepth) {
        error_ = SerialError{SerialErrorCode::TooDeep,
                             Concat("objects nested deeper than ", RecordJson::kMaxDepth),
                             SerialError::kNoOffset};
        return false;
    }
    // Marked before the descent so that a cycle ends. If object 1 holds object 2 and that one
    // points back, the inner value is {"$ref": 1}.
    state_[index] = kOpen;
    ++depth_;
    const bool ok = o.kind == ObjectKind::Class ? ClassNode(o, out) : ArrayNode(o, out);
    --depth_;
    state_[index] = kDone;
    return ok;
}

bool Builder::ClassNode(const Object& o, Json& out) {
    const ClassMeta& meta = g_.metas[o.info];
    out = Json::object();
    out["$id"] = o.id;
    out["class"] = SanitizeUtf8(meta.name);
    if (!meta.system) {
        const auto lib = g_.LibraryName(meta.libraryId);
        out["library"] = SanitizeUtf8(lib);
    }
    Json members = Json::object();
    const auto values = g_.ValuesOf(o);
    // Values, member names and member types run in parallel, so one index serves all three.
    for (size_t i = 0; i < values.size(); ++i) {
        Json value;
        if (!Node(values[i], value)) return false;
        Json member = Json::object();
        if (meta.typed) {
            member["type"] = TypeText(meta.memberTypes[i]);
        } else {
            // Without types in the record the value itself has to tell: a primitive gives its own
            // name, anything else, null included, shows as "Object".
            member["type"] = values[i].kind == ValueKind::Primitive
                                 ? std::string(PrimitiveName(values[i].primitive))
                                 : std::string("Object");
        }
        member["value"] = std::move(value);
        // The ordered JSON type keeps the members in stream order. A repeated name shares one key,
        // and the last value stays.
        members[SanitizeUtf8(meta.memberNames[i])] = std::move(member);
    }
    out["members"] = std::move(members);
    return true;
}

bool Builder::ArrayNode(const Object& o, Json& out) {
    const ArrayInfo& info = g_.arrays[o.info];
    out = Json::object();
    out["$id"] = o.id;
    out["array"] = TypeText(info.element);
    out["shape"] = ShapeName(info.shape);
    Json lengths = Json::array();
    // dims holds the lengths and, for offset shapes, the lower bounds right after them. With rank
    // 2 and firstDim 5, the lengths are at 5 and 6 and the bounds at 7 and 8.
    for (int32_t i = 0; i < info.rank; ++i)
        lengths.push_back(g_.dims[info.firstDim + static_cast<uint32_t>(i)]);
    out["lengths"] = std::move(lengths);
    // Relies on the three offset shapes having higher values than the plain ones.
    if (info.shape >= BinaryArrayType::SingleOffset) {
        Json bounds = Json::array();
        for (int32_t i = 0; i < info.rank; ++i)
            bounds.push_back(g_.dims[info.firstDim + static_cast<uint32_t>(info.rank + i)]);
        out["lowerBounds"] = std::move(bounds);
    }
    Json items = Json::array();
    // Elements stay in one flat list whatever the rank; a reader needs lengths to find the rows.
    for (const Value& v : g_.ValuesOf(o)) {
        if (v.kind == ValueKind::NullRun) {
            // Short runs read best as nulls; a long one (a list's spare capacity) as its count,
            // so that the tree stays the size of the stream.
            if (v.id > RecordJson::kMaxNullsInline) {
                // A collapsed run costs one unit whatever its count: 17 nulls cost 1, while 16
                // written out cost 16.
                if (!Spend(1)) return false;
                items.push_back(Json{{"$nulls", v.id}});
                continue;
            }
            if (!Spend(static_cast<size_t>(v.id))) return false;
            for (int32_t k = 0; k < v.id; ++k) items.push_back(nullptr);
            continue;
        }
        Json item;
        if (!Node(v, item)) return false;
        items.push_back(std::move(item));
    }
    out["items"] = std::move(items);
    return true;
}

}  // namespace

Result<nlohmann::ordered_json> RecordJson::Build(const RecordGraph& graph, size_t streamBytes) {
    // The budget grows with the input: a stream of 1000 bytes allows 16 * 1000 + 4096 = 20096
    // values.
    Builder builder(graph, 16 * streamBytes + 4096);
    Json doc = Json::object();
    doc["rootId"] = graph.rootId;
    doc["headerId"] = graph.headerId;
    Json libraries = Json::array();
    for (const auto& [id, name] : graph.libraries)
        libraries.push_back(Json{{"id", id}, {"name", SanitizeUtf8(name)}});
    doc["libraries"] = std::move(libraries);
    Json root;
    if (!builder.ObjectNode(graph.root, root)) return std::move(builder.error());
    doc["root"] = std::move(root);
    Json unreferenced = Json::array();
    // Goes by index, and the marks change as it runs: an object reached from an earlier entry is
    // not listed again, while one listed before its holder shows up there as a $ref.
    for (uint32_t i = 0; i < graph.objects.size(); ++i) {
        if (builder.state()[i] != 0) continue;
        Json node;
        if (!builder.ObjectNode(i, node)) return std::move(builder.error());
        unreferenced.push_back(std::move(node));
    }
    if (!unreferenced.empty()) doc["unreferenced"] = std::move(unreferenced);
    return doc;
}

}  // namespace platform::serial
