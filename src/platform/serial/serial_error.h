#pragma once
// What went wrong when a serialized object could not be read back.
//
// Every failure of the Base64 decoder, the record reader and the typed reader is one of these
// codes with a one-line message; nothing in this module throws or crashes on bad input. The
// module logs nothing itself: the caller knows which key or file it was reading and logs the
// error once with that context (SerialError::ToString gives "serial: <code>: <message>").

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::serial {

enum class SerialErrorCode : uint8_t {
    BadBase64,          // not RFC 4648 Base64 with padding (bad character, padding or length)
    Truncated,          // the stream ends before a value or before its end record
    BadHeader,          // missing or unsupported stream header
    BadRecordType,      // a record kind that may not stand where it stands
    BadLength,          // a declared count or length that the remaining bytes cannot hold
    DuplicateId,        // two objects or libraries with one id
    UnknownLibrary,     // a library id used before it was defined
    DanglingReference,  // a reference (or the root id) to an object that is not in the stream
    UnknownClass,       // a class the reader was not asked to build
    WrongRootClass,     // the root object is not of the requested class
    TypeMismatch,       // a member or element of another kind than its description says
    MissingMember,      // a described member that the stream does not carry
    Cycle,              // an object that (indirectly) contains itself
    TooDeep,            // nesting beyond the reader's limit
    TooLarge,           // the object graph would expand far beyond the stream's size
    BadValue,           // a malformed value (date-time out of range, bad UTF-8 char, ...)
    TrailingData,       // bytes after the end record
    Unsupported,        // records this reader does not handle (remoting method calls)
};

std::string_view ToString(SerialErrorCode code);

struct SerialError {
    static constexpr size_t kNoOffset = static_cast<size_t>(-1);

    SerialErrorCode code = SerialErrorCode::BadValue;
    std::string message;        // one line, without the module prefix
    size_t offset = kNoOffset;  // byte offset in the decoded stream, when it is known

    std::string ToString() const;
};

// Message text from pieces: strings and numbers, in order.
inline void AppendPart(std::string& out, std::string_view text) {
    out.append(text);
}
template <std::integral I>
void AppendPart(std::string& out, I number) {
    out += std::to_string(number);
}
template <class... Parts>
std::string Concat(const Parts&... parts) {
    std::string out;
    (AppendPart(out, parts), ...);
    return out;
}

// A name read from a stream, fit for a log line: in backquotes, control bytes as '?', cut short.
std::string Quoted(std::string_view name);

}  // namespace platform::serial
