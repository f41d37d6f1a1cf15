/*
 * Turns error codes and names taken from a stream into text for one-line messages.
 * SerialError::ToString joins the code's phrase to the message, and adds the byte offset when one
 * is known. Quoted prepares a stream-supplied name before it goes into such a message.
 */
#include "platform/serial/serial_error.h"

namespace platform::serial {

// There is no default label, so a code without a case reaches the final return and reads "unknown
// error".
std::string_view ToString(SerialErrorCode code) {
    switch (code) {
        case SerialErrorCode::BadBase64:
            return "bad base64";
        case SerialErrorCode::Truncated:
            return "truncated stream";
        case SerialErrorCode::BadHeader:
            return "bad header";
        case SerialErrorCode::BadRecordType:
            return "bad record type";
        case SerialErrorCode::BadLength:
            return "bad length";
        case SerialErrorCode::DuplicateId:
            return "duplicate id";
        case SerialErrorCode::UnknownLibrary:
            return "unknown library";
        case SerialErrorCode::DanglingReference:
            return "dangling reference";
        case SerialErrorCode::UnknownClass:
            return "unknown class";
        case SerialErrorCode::WrongRootClass:
            return "wrong root class";
        case SerialErrorCode::TypeMismatch:
            return "type mismatch";
        case SerialErrorCode::MissingMember:
            return "missing member";
        case SerialErrorCode::Cycle:
            return "reference cycle";
        case SerialErrorCode::TooDeep:
            return "nesting too deep";
        case SerialErrorCode::TooLarge:
            return "too large";
        case SerialErrorCode::BadValue:
            return "bad value";
        case SerialErrorCode::TrailingData:
            return "trailing data";
        case SerialErrorCode::Unsupported:
            return "unsupported record";
    }
    return "unknown error";
}

std::string Quoted(std::string_view name) {
    constexpr size_t kMax = 120;
    std::string out = "`";
    for (size_t i = 0; i < name.size() && i < kMax; ++i) {
        // Unsigned, so that bytes from 0x80 up stay out of the control range and pass through
        // unchanged.
        const auto c = static_cast<unsigned char>(name[i]);
        out.push_back(c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c));
    }
    // The limit counts input bytes: a 130-byte name gives 120 bytes, the dots and two backquotes,
    // 125 in all.
    if (name.size() > kMax) out += "...";
    out += '`';
    return out;
}

std::string SerialError::ToString() const {
    // The qualifier is needed because the member ToString hides the free function.
    std::string text = Concat("serial: ", serial::ToString(code), ": ", message);
    // Offset 0 is a real position and is printed.
    if (offset != kNoOffset) text += Concat(" (at byte ", offset, ")");
    return text;
}

}  // namespace platform::serial
