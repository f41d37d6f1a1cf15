// Scripted input: what a script file may say, the one-line refusals, and when events arrive.
#include "platform/input/input_script.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/app/application.h"
#include "platform/input/input.h"

namespace {

using namespace std::string_literals;
using platform::Input;
using platform::InputScript;
using platform::Key;

TEST(InputScriptTest, ReadsEveryActionWithCommentsAndBlankLines) {
    std::string error;
    const auto script = InputScript::Parse(
        "# warm-up\n"
        "0.5 tap 0.5 0.9   # the dash area\n"
        "\n"
        "1 key space\n"
        "1 back\n"
        "2.25 quit\n",
        "demo.txt", &error);
    ASSERT_TRUE(script) << error;
    // Six lines give four events: the comment line and the blank one yield nothing, and the
    // comment after the tap is dropped. The key and the back share time 1, so equal times are in
    // order.
    ASSERT_EQ(script->events().size(), 4u);
    const auto& e = script->events();
    EXPECT_EQ(e[0].action, InputScript::Action::Tap);
    EXPECT_FLOAT_EQ(e[0].at.x, 0.5f);
    EXPECT_FLOAT_EQ(e[0].at.y, 0.9f);
    EXPECT_EQ(e[0].line, 2);
    EXPECT_EQ(e[1].key, Key::Space);
    // "back" has no action of its own: it is stored as a Key event for Key::Escape.
    EXPECT_EQ(e[2].action, InputScript::Action::Key);
    EXPECT_EQ(e[2].key, Key::Escape);
    EXPECT_EQ(e[3].action, InputScript::Action::Quit);
    EXPECT_DOUBLE_EQ(e[3].time, 2.25);
}

TEST(InputScriptTest, RefusesMistakesWithFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;  // start of the message
    };
    const Case cases[] = {
        {"soon tap 0.5 0.5\n", "s.txt:1: the time must be a number"},
        {"-1 back\n", "s.txt:1: the time must be a number"},
        {"nan back\n", "s.txt:1: the time must be a number"},
        {"2 back\n1 back\n", "s.txt:2: the time goes back"},
        {"1\n", "s.txt:1: an action is missing"},
        {"1 tap 0.5\n", "s.txt:1: tap takes two fractions"},
        {"1 tap 1.5 0.5\n", "s.txt:1: tap position must be"},
        {"1 tap 0.5 x\n", "s.txt:1: tap position must be"},
        {"# ok\n1 key shift\n", "s.txt:2: unknown key 'shift'"},
        {"1 key\n", "s.txt:1: key takes one key name"},
        {"1 back now\n", "s.txt:1: back takes nothing"},
        {"1 jump\n", "s.txt:1: unknown action 'jump'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "s.txt", &error)) << c.text;
        // rfind with position 0 can match only at the start, so this is a prefix test and the rest
        // of the message may vary.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.text << " gave: " << error;
    }
}

// Hostile files: what is accepted, and that every refusal is one short, clean line whatever
// the bytes were.
TEST(InputScriptTest, HostileInputGivesOneShortCleanLine) {
    // Six bytes over the limit, and a valid event if the spaces were trimmed first, so only the
    // length can refuse it.
    const std::string longLine = "1 back" + std::string(InputScript::kMaxLineBytes, ' ') + "\n";
    const std::string hugeLine = "1 key " + std::string(8 << 20, 'x') + "\n";
    struct Case {
        std::string text;
        const char* expected;  // start of the message; nullptr: the script is read
        size_t events = 0;
    };
    // Texts with a NUL inside need the s suffix, since a plain literal would end at the NUL. The
    // byte-order mark is a literal of its own because a hex escape takes in every hex digit that
    // follows, so "\xBF1" would be one escape. 1e400 does not fit a double and is refused as a
    // number, while 9e300 and 1e300 both fit and fail only on their order.
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "1 back\n",
         nullptr, 1},                               // a byte-order mark from an editor
        {"1 back\r\n2 quit\r\n", nullptr, 2},       // CR LF line ends
        {"1 back", nullptr, 1},                     // no line break at the end
        {"1 back # \x1B[2J\0\xFF\n"s, nullptr, 1},  // anything in a comment
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "1 back\n",
         "s.txt:1: the time must be a number"},  // one mark only
        {longLine, "s.txt:1: the line is longer than 4096 bytes"},
        {"1 back\n" + hugeLine, "s.txt:2: the line is longer than 4096 bytes"},
        {"1\0 back\n"s, "s.txt:1: the time must be a number of seconds, not '1\\x00'"},
        {"1 \x1B[31mtap\n", "s.txt:1: unknown action '\\x1B[31mtap'"},
        {"1 key \xC3\n", "s.txt:1: unknown key '\\xC3'"},
        {"1 key " + std::string(1000, 'k') + "\n", "s.txt:1: unknown key 'kkkk"},
        {"1e400 back\n", "s.txt:1: the time must be a number"},
        {"9e300 back\n1e300 back\n", "s.txt:2: the time goes back (1e300 after 9e300)"},
        {"1" + std::string(300, '0') + " back\n2 back\n",
         "s.txt:2: the time goes back (2 after 1000"},
        {"1 tap 0.5 1e-400000\n", "s.txt:1: tap position must be"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto script = InputScript::Parse(c.text, "s.txt", &error);
        const std::string shown = c.text.substr(0, 40);
        if (!c.expected) {
            ASSERT_TRUE(script) << shown << " gave: " << error;
            EXPECT_EQ(script->events().size(), c.events) << shown;
            continue;
        }
        EXPECT_FALSE(script) << shown;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << shown << " gave: " << error;
        // The key name of 1000 letters would break this bound if the message quoted it whole.
        EXPECT_LT(error.size(), 200u) << shown;
        // The bytes must be unsigned here: as signed chars, those from 0x80 up would be negative
        // and fail the first comparison, though UTF-8 text is allowed.
        for (unsigned char ch : error)
            EXPECT_TRUE(ch >= 0x20 && ch != 0x7F) << shown << " gave: " << error;
    }
}

TEST(InputScriptTest, DeliversEachEventOnceWhenItsTimeComes) {
    auto script = InputScript::Parse("0.5 tap 0.25 0.75\n0.5 key enter\n1.0 back\n", "s", nullptr);
    ASSERT_TRUE(script);

    // Input is shared by the whole process, and BeginFrame drops the last frame's taps and keys.
    // Without it before each Feed, the checks below would see old events.
    Input::BeginFrame();
    EXPECT_EQ(script->Feed(0.49, 400, 800), 0u);
    EXPECT_TRUE(Input::taps().empty());

    Input::BeginFrame();
    // An event is due at exactly its own time, and all events due are delivered in one call: the
    // tap and the key.
    EXPECT_EQ(script->Feed(0.5, 400, 800), 2u);
    ASSERT_EQ(Input::taps().size(), 1u);
    // Fractions are scaled by the size given to Feed: 0.25 * 400 = 100 and 0.75 * 800 = 600.
    EXPECT_FLOAT_EQ(Input::taps()[0].x, 100.f);
    EXPECT_FLOAT_EQ(Input::taps()[0].y, 600.f);
    // A scripted key goes down and up within the same frame, so both edges show at once.
    EXPECT_TRUE(Input::GetKeyDown(Key::Enter));
    EXPECT_TRUE(Input::GetKeyUp(Key::Enter));
    EXPECT_FALSE(Input::backKeyUp());

    Input::BeginFrame();
    EXPECT_EQ(script->Feed(0.6, 400, 800), 0u);  // nothing twice
    EXPECT_TRUE(Input::taps().empty());

    Input::BeginFrame();
    // The clock jumps from 0.6 to 5.0, past the event at 1.0: a late event is still delivered, not
    // lost.
    EXPECT_EQ(script->Feed(5.0, 400, 800), 1u);
    EXPECT_TRUE(Input::backKeyUp());
    EXPECT_TRUE(script->finished());
    // Clears the back key, which would otherwise still be set for whatever test runs next.
    Input::BeginFrame();
}

TEST(InputScriptTest, QuitAsksTheApplicationToStop) {
    auto script = InputScript::Parse("0 quit\n", "s", nullptr);
    ASSERT_TRUE(script);
    // The quit request is global too: it is reset first so that only Feed can have set it, and
    // again at the end so it does not leak into other tests.
    platform::Application::ResetQuit();
    script->Feed(0, 1, 1);
    EXPECT_TRUE(platform::Application::quitRequested());
    platform::Application::ResetQuit();
}

}  // namespace
