#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/serial/base64.h"

namespace {

using platform::serial::Base64;
using platform::serial::SerialErrorCode;

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

TEST(SerialBase64Test, MatchesTheRfcExamplesBothWays) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
        const auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded.ok()) << encoded;
        EXPECT_EQ(*decoded, Bytes(plain));
    }
}

TEST(SerialBase64Test, EveryByteValueRoundTripsInEveryAlignment) {
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
    // Dropping 0, 1 or 2 bytes leaves 256, 255 or 254, so the last group of three holds 1, 3 or 2
    // bytes and each padding form occurs.
    for (size_t cut = 0; cut < 3; ++cut) {
        const std::vector<uint8_t> bytes(all.begin() + static_cast<long>(cut), all.end());
        const std::string text = Base64::Encode(bytes);
        EXPECT_EQ(text.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        const auto back = Base64::Decode(text);
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(*back, bytes);
    }
}

TEST(SerialBase64Test, RefusesAnythingButCanonicalText) {
    const char* bad[] = {
        "Zg=",     // length not a multiple of four
        "Zg==\n",  // line break
        "Zm9v\r\nYg==",
        "Z g=",      // space
        "Zm9v-_==",  // URL-safe alphabet
        "Zh==",      // bits under the padding
        "Zm9=",
        "=Zg=",  // padding first
        "Zg=a",  // padding inside
        "Z===",  // three padding characters
        "====",
        "Zm9vYg==Zm9v",  // data after the padding
    };
    for (const char* text : bad) {
        const auto result = Base64::Decode(text);
        ASSERT_FALSE(result.ok()) << text;
        EXPECT_EQ(result.error().code, SerialErrorCode::BadBase64) << text;
    }
}

}  // namespace
