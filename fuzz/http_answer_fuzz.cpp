// libFuzzer target for the handling of a web API answer (services/vanta_web.h): whatever the
// server sends ends in a parsed object with an integer result code or one error line, and every
// line logged on the way is short and free of control bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/app/debug.h"
#include "platform/json/json.h"
#include "services/vanta_web.h"

namespace {

void CheckLine(platform::LogLevel, std::string_view line) {
    if (line.size() > 2000) __builtin_trap();
    for (unsigned char c : line)
        if (c < 0x20 || c == 0x7F) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Debug::SetLevel(platform::LogLevel::None);
    platform::Debug::SetSink(&CheckLine);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::JsonValue dict;
    int32_t code = 0;
    if (game::VantaWeb::ReadAnswer("fuzz", text, dict, code)) {
        if (!dict.is_object() || dict["ResultCode"].get<int32_t>() != code) __builtin_trap();
        // What a callback would do with the answer: look at its members.
        for (const auto& [key, value] : dict.items()) (void)platform::Json::ValueText(value);
    }
    return 0;
}
