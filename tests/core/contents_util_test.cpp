/*
 * Checks the small lookups of ContentsUtil: a device language code to a LangType, the saved
 * language text to a LangType and back, and a StatType to its caption. GetLangType has two
 * overloads, chosen by argument type: DeviceLanguage wraps a code from the device, a
 * std::string_view is the saved text. They spell Korean differently, "ko" for the one and "kr" for
 * the other, and whatever either does not know becomes English.
 */
#include "core/contents_util.h"

#include <gtest/gtest.h>

namespace {

using game::ContentsUtil;
using game::DeviceLanguage;
using game::LangType;
using game::StatType;

// The part before '_' or '-' has to be exactly "ko", in either case: "ko_KR.UTF-8" is Korean,
// while "kok" and "k" are not, so a plain prefix test would fail here.
TEST(ContentsUtilTest, DeviceLanguageIsKoreanOrEnglish) {
    const struct {
        const char* code;
        LangType lang;
    } cases[] = {
        {"ko", LangType::Kr},          {"ko_KR", LangType::Kr}, {"ko-KR", LangType::Kr},
        {"ko_KR.UTF-8", LangType::Kr}, {"KO", LangType::Kr},    {"en", LangType::En},
        {"en_US", LangType::En},       {"ja", LangType::En},    {"ja_JP", LangType::En},
        {"zh", LangType::En},          {"zh_TW", LangType::En}, {"zh_CN", LangType::En},
        {"kok", LangType::En},         {"k", LangType::En},     {"", LangType::En},
        {"C", LangType::En},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContentsUtil::GetLangType(DeviceLanguage{c.code}), c.lang) << c.code;
    }
}

TEST(ContentsUtilTest, SavedLanguageTextRoundTrips) {
    const struct {
        const char* text;
        LangType lang;
    } cases[] = {
        {"kr", LangType::Kr}, {"en", LangType::En}, {"", LangType::En},
        {"ko", LangType::En}, {"KR", LangType::En}, {"jp", LangType::En},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContentsUtil::GetLangType(std::string_view(c.text)), c.lang) << c.text;
    }

    // Jp, Cn and Tw are saved as "en", so only Kr and En come back from a round trip unchanged.
    const struct {
        LangType lang;
        const char* text;
    } strings[] = {
        {LangType::Kr, "kr"}, {LangType::En, "en"}, {LangType::Jp, "en"},
        {LangType::Cn, "en"}, {LangType::Tw, "en"},
    };
    for (const auto& s : strings) {
        EXPECT_EQ(ContentsUtil::GetLangString(s.lang), s.text);
        EXPECT_EQ(ContentsUtil::GetLangType(ContentsUtil::GetLangString(s.lang)),
                  s.lang == LangType::Kr ? LangType::Kr : LangType::En);
    }
}

TEST(ContentsUtilTest, StatNamesHaveNoRecoveryCaption) {
    EXPECT_EQ(ContentsUtil::StatName(StatType::MPD), "mpd");
    EXPECT_EQ(ContentsUtil::StatName(StatType::TAPV), "tap_v");
    EXPECT_EQ(ContentsUtil::StatName(StatType::V), "velocity");
    EXPECT_EQ(ContentsUtil::StatName(StatType::HP), "hp");
    // No caption is nullopt, also for numbers cast in from outside such as -1, so a caller has to
    // test the result before using it.
    EXPECT_EQ(ContentsUtil::StatName(StatType::RP), std::nullopt);
    EXPECT_EQ(ContentsUtil::StatName(static_cast<StatType>(5)), std::nullopt);
    EXPECT_EQ(ContentsUtil::StatName(static_cast<StatType>(-1)), std::nullopt);
}

}  // namespace
