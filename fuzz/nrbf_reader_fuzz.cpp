// libFuzzer target for both readers of the object serializer: the typed reader of every saved
// data class and the general record reader. Any input must end in a value or a SerialError;
// the sanitizers catch the rest. See fuzz/README.md for how to build and run it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/serial/serializer.h"
#include "state/account_data.h"
#include "state/etc_data.h"
#include "state/inven_data.h"
#include "state/quests_data.h"
#include "state/store_data.h"

namespace {

template <class T>
void RoundTripIfRead(std::span<const uint8_t> bytes) {
    auto value = platform::serial::DecodeBytes<T>(bytes);
    if (!value) return;
    // What we read, we must write and read back unchanged (compared as bytes: NaN != NaN).
    const auto written = platform::serial::EncodeBytes(*value);
    const auto again = platform::serial::DecodeBytes<T>(written);
    if (!again || platform::serial::EncodeBytes(*again) != written) __builtin_trap();
}

void ReadStream(std::span<const uint8_t> bytes) {
    RoundTripIfRead<game::InvenData>(bytes);
    RoundTripIfRead<game::AccountData>(bytes);
    RoundTripIfRead<game::StoreData>(bytes);
    RoundTripIfRead<game::EtcData>(bytes);
    RoundTripIfRead<game::QuestsData>(bytes);
    if (auto json = platform::serial::DecodeBytesToJson(bytes)) (void)json->dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadStream(std::span<const uint8_t>(data, size));
    // The input as save text too (the seeds are Base64 files, a line break at the end): the
    // text layer, then the stream inside it.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (auto bytes = platform::serial::Base64::Decode(text)) ReadStream(*bytes);
    return 0;
}
