/*
 * Checks which messages reach the log and in what form. The fixture swaps in a sink that stores
 * each line with its level, so the tests compare stored lines and not console output. The filters
 * and the sink are global and are reset around each test.
 */
#include "util/log_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/debug.h"
#include "util/assert_helper.h"

namespace {

using game::AssertHelper;
using game::LogHelper;
using platform::LogLevel;

class LogCapture : public ::testing::Test {
  protected:
    void SetUp() override {
        LogHelper::ResetFilters();
        platform::Debug::SetSink([this](LogLevel level, std::string_view text) {
            // The text arrives as a view, so it is copied before the call returns.
            lines_.push_back({level, std::string(text)});
        });
    }
    void TearDown() override {
        // The sink holds this fixture's address and must go before the fixture does.
        platform::Debug::SetSink({});
        LogHelper::ResetFilters();
    }
    struct Line {
        LogLevel level;
        std::string text;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> lines_;
};

// An enabled root lets through categories it does not name, and suppression wins over both root
// and the category's own name.
TEST_F(LogCapture, CategoryFilters) {
    const struct {
        std::vector<std::string> enabled, suppressed;
        const char* category;
        bool logged;
    } cases[] = {
        {{"root"}, {}, "anything", true}, {{"root"}, {"net"}, "net", false},
        {{"root"}, {"net"}, "ui", true},  {{"ui"}, {}, "ui", true},
        {{"ui"}, {}, "net", false},       {{"ui"}, {"ui"}, "ui", false},
        {{}, {}, "root", false},
    };
    for (const auto& c : cases) {
        LogHelper::loggerProperties() = c.enabled;
        LogHelper::exceptloggerProperties() = c.suppressed;
        EXPECT_EQ(LogHelper::CanLogging(c.category), c.logged) << c.category;
        lines_.clear();
        LogHelper::Log(c.category, "message");
        EXPECT_EQ(lines_.size(), c.logged ? 1u : 0u) << c.category;
    }
}

TEST_F(LogCapture, LevelsAndAssertLines) {
    LogHelper::Log("plain");
    LogHelper::LogWarning("careful");
    LogHelper::LogError("broken");
    AssertHelper::Assert(true, "not shown");
    AssertHelper::Assert(true);
    AssertHelper::Assert(false, "stamina below zero");
    // With no message the line ends in False. The two passing asserts above write nothing, so
    // eight calls leave six lines.
    AssertHelper::Assert(false);
    AssertHelper::AssertFail("unreachable");
    const std::vector<Line> expected{
        {LogLevel::Log, "plain"},
        {LogLevel::Warning, "careful"},
        {LogLevel::Error, "broken"},
        {LogLevel::Error, "Assert Failed! stamina below zero"},
        {LogLevel::Error, "Assert Failed! False"},
        {LogLevel::Error, "Assert Failed! unreachable"},
    };
    EXPECT_EQ(lines_, expected);
}

}  // namespace
