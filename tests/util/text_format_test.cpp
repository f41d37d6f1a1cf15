/*
 * Checks how numbered placeholders are replaced by arguments of mixed types and what becomes of
 * braces that form no placeholder. The first test fills patterns from ConstHelper and a few
 * literals; the second passes the single argument "A" and expects unusable placeholders back
 * unchanged.
 */
#include "util/text_format.h"

#include <gtest/gtest.h>

#include <string>

#include "core/const_helper.h"

namespace {

using game::ConstHelper;
using game::FormatText;

TEST(TextFormatTest, FillsNumberedPlaceholders) {
    const std::string name = "GoldLabel";
    EXPECT_EQ(FormatText(ConstHelper::kUiPfPath, name), "Prefabs/Ui/Etc/GoldLabel");
    EXPECT_EQ(FormatText(ConstHelper::Ranking, 4), "4th");
    EXPECT_EQ(FormatText(ConstHelper::kPlusValue, "1.50K"), "+1.50K");
    EXPECT_EQ(FormatText(ConstHelper::kCountValue, 3), "X3");
    EXPECT_EQ(FormatText(ConstHelper::kPlusPercent, 12.5), "+12.5%");
    EXPECT_EQ(FormatText(ConstHelper::kValSlashVal, 3, int64_t{10}), "(3/10)");
    // The number picks the argument, so order is free and one argument may be used twice.
    EXPECT_EQ(FormatText("{1} before {0}, {1} again", "a", "b"), "b before a, b again");
    EXPECT_EQ(FormatText("{0} {1}", true, 'c'), "True c");
    EXPECT_EQ(FormatText("{0}", -0.25), "-0.25");
}

TEST(TextFormatTest, LeavesWhatItCannotFillAsWritten) {
    // Doubled braces collapse to one: "{{0}}" is a literal 0 in braces, while in "{{{0}}}" the
    // inner {0} is still filled, giving "{A}".
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"no placeholders", "no placeholders"},
        {"{1} has no argument", "{1} has no argument"},
        {"{99999999999999999999999} huge", "{99999999999999999999999} huge"},
        {"{} {x} {0", "{} {x} {0"},
        {"{{0}}", "{0}"},
        {"{{{0}}}", "{A}"},
        {"set {{ and }} are single", "set { and } are single"},
        {"{{}}{{{{", "{}{{"},
        {"a lone } stays, {{ too}", "a lone } stays, { too}"},
        {"trailing {", "trailing {"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatText(c.pattern, "A"), c.text) << c.pattern;
}

}  // namespace
