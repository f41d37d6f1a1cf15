// libFuzzer target for the --input script reader. Any input ends in a script or in one error
// line, and that line is short and holds no control bytes whatever the input held.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = platform::InputScript::Parse(text, "fuzz.txt", &error);
    if (script) {
        double last = 0;
        for (const auto& e : script->events()) {
            // Times never go back and taps stay inside the window.
            if (!(e.time >= last) || e.at.x < 0 || e.at.x > 1 || e.at.y < 0 || e.at.y > 1)
                __builtin_trap();
            last = e.time;
        }
        return 0;
    }
    if (error.empty() || error.size() > 400) __builtin_trap();
    for (unsigned char c : error)
        if (c < 0x20 || c == 0x7F) __builtin_trap();
    return 0;
}
