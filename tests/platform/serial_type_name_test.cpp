#include <gtest/gtest.h>

#include "platform/serial/type_name.h"

namespace {

using platform::serial::TypeName;

TEST(SerialTypeNameTest, DropsEveryLibraryQualification) {
    const std::pair<const char*, const char*> cases[] = {
        {"InvenData", "InvenData"},
        {"System.Collections.Generic.List`1[[ArenaData, Dashline, Version=1.0.0.0, "
         "Culture=neutral, "
         "PublicKeyToken=null]]",
         "System.Collections.Generic.List`1[[ArenaData]]"},
        {"System.Collections.Generic.KeyValuePair`2[[StatType, Other, "
         "Version=0.0.0.0],[System.Double, "
         "mscorlib, Version=4.0.0.0]][]",
         "System.Collections.Generic.KeyValuePair`2[[StatType],[System.Double]][]"},
        // An argument that is itself generic keeps its own arguments, unqualified.
        {"System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[System.Int32, "
         "mscorlib]], "
         "mscorlib]]",
         "System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[System.Int32]]]]"},
        {"Sample.Item, Gen, Version=0.0.0.0", "Sample.Item"},
        {"System.Int32[]", "System.Int32[]"},
    };
    for (const auto& [raw, normalized] : cases)
        EXPECT_EQ(TypeName::Normalize(raw), normalized) << raw;
}

TEST(SerialTypeNameTest, RefusesUnbalancedOrAbsurdlyDeepNames) {
    EXPECT_EQ(TypeName::Normalize("List`1[[A"), "");
    EXPECT_EQ(TypeName::Normalize("List`1[[A, lib"), "");
    EXPECT_EQ(TypeName::Normalize("A]"), "");
    // These 40 brackets are balanced, so only the nesting depth can be the reason for refusal.
    EXPECT_EQ(TypeName::Normalize(std::string(40, '[') + std::string(40, ']')), "");
}

}  // namespace
