/*
 * Parse turns the script text into a list of events whose times never go back, and gives up on the
 * whole script at its first bad line. Feed then walks that list with the cursor `next_`, passing
 * on what has come due as input, a quit request or a component that throws. Because the list is in
 * time order, Feed can stop at the first event that is still in the future.
 */
#include "platform/input/input_script.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/app/application.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/text/log_text.h"

namespace platform {
namespace {

constexpr size_t kQuotedWordChars = 40;

// A word of the script as an error line may show it.
std::string Quote(std::string_view word) {
    return LogText::Escape(word, kQuotedWordChars);
}

// The newline is absent because Parse has already split on it; '\r' is here so that lines ending
// in CRLF read the same.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words are views into the caller's text and are valid only as long as it is.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be used up: "1.5s" stops at the 's' and is refused. from_chars also accepts
// "inf" and "nan", which the isfinite test turns away.
std::optional<double> ToNumber(std::string_view word) {
    double v = 0;
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Names match exactly, in lower case; keys of the enum that are not in this table cannot be
// scripted.
std::optional<Key> ToKey(std::string_view name) {
    static const std::pair<const char*, Key> kNames[] = {
        {"space", Key::Space}, {"enter", Key::Enter}, {"escape", Key::Escape}, {"left", Key::Left},
        {"right", Key::Right}, {"up", Key::Up},       {"down", Key::Down},
    };
    for (const auto& [n, k] : kNames)
        if (name == n) return k;
    return std::nullopt;
}

// The script's fault: its first Update throws.
class InputScriptFault final : public Component {
  public:
    int line = 0;
    void Update() override {
        throw std::runtime_error("the fault of the input script's line " + std::to_string(line));
    }
};

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view source,
                                              std::string* error) {
    InputScript script;
    int lineNo = 0;
    double last = 0;
    std::string_view lastWord = "0";  // the previous time as written: a huge number prints long
    auto fail = [&](const std::string& why) {
        if (error)
            *error = LogText::Escape(source, 256) + ":" + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    // A UTF-8 byte order mark would otherwise stick to the first word and make its time
    // unreadable.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        ++lineNo;
        const size_t eol = text.find('\n');
        std::string_view raw = text.substr(0, eol);
        // A last line without a newline takes all that remains, which ends the loop.
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        // Measured before the comment is cut off, so a long comment counts too.
        if (raw.size() > kMaxLineBytes)
            return fail("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
        if (auto hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
        const std::vector<std::string_view> w = Words(raw);
        if (w.empty()) continue;

        Event e;
        e.line = lineNo;
        const auto time = ToNumber(w[0]);
        if (!time || *time < 0)
            return fail("the time must be a number of seconds, not '" + Quote(w[0]) + "'");
        // Equal times pass, so several events can share one moment and are delivered in the order
        // written.
        if (*time < last)
            return fail("the time goes back (" + Quote(w[0]) + " after " + Quote(lastWord) + ")");
        e.time = last = *time;
        lastWord = w[0];
        if (w.size() < 2) return fail("an action is missing after the time");
        const std::string_view action = w[1];
        if (action == "tap") {
            if (w.size() != 4) return fail("tap takes two fractions of the window: tap <fx> <fy>");
            const auto fx = ToNumber(w[2]), fy = ToNumber(w[3]);
            if (!fx || !fy || *fx < 0 || *fx > 1 || *fy < 0 || *fy > 1)
                return fail("tap position must be two numbers from 0 to 1");
            e.action = Action::Tap;
            e.at = Vector2{static_cast<float>(*fx), static_cast<float>(*fy)};
        } else if (action == "key") {
            if (w.size() != 3) return fail("key takes one key name");
            const auto key = ToKey(w[2]);
            if (!key) return fail("unknown key '" + Quote(w[2]) + "'");
            e.action = Action::Key;
            e.key = *key;
        } else if (action == "back" || action == "quit" || action == "fault") {
            if (w.size() != 2) return fail(std::string(action) + " takes nothing after it");
            // "back" becomes a press of Escape, the key that Input::backKeyUp looks for. The key
            // is set for quit and fault as well, where Feed does not read it.
            e.action = action == "back"   ? Action::Key
                       : action == "quit" ? Action::Quit
                                          : Action::Fault;
            e.key = Key::Escape;
        } else {
            return fail("unknown action '" + Quote(action) + "' (tap, key, back, quit, fault)");
        }
        script.events_.push_back(e);
    }
    return script;
}

// Call it with times that do not go back: the cursor only moves forward, so each event is
// delivered once. Returns how many were delivered by this call.
size_t InputScript::Feed(double timeSec, int width, int height) {
    size_t delivered = 0;
    // The small tolerance absorbs rounding in a time added up from fractions: an event at 0.5 is
    // due at 0.4999999999 but not at 0.499.
    while (next_ < events_.size() && events_[next_].time <= timeSec + 1e-9) {
        const Event& e = events_[next_++];
        switch (e.action) {
            case Action::Tap: {
                // Fractions become window pixels at delivery, so a script fits any window size:
                // 0.5 0.25 in a 540 x 960 window gives 270, 240.
                const Vector2 px{e.at.x * static_cast<float>(width),
                                 e.at.y * static_cast<float>(height)};
                // Press and release fall in the same frame, so the pointer is moved to the spot
                // but left not held.
                Input::AddPress(px);
                Input::AddTap(px);
                Input::SetPointer(px, false);
                break;
            }
            case Action::Key:
                // Both edges are set at once, so code that waits for either the press or the
                // release sees the key in this frame.
                Input::AddKeyDown(e.key);
                Input::AddKeyUp(e.key);
                break;
            case Action::Quit:
                Application::Quit();
                break;
            case Action::Fault:
                // With no current world nothing is created, yet the event still counts as
                // delivered and is not tried again.
                if (World* world = World::CurrentOrNull())
                    world->CreateObject("InputScriptFault")
                        ->AddComponent<InputScriptFault>()
                        ->line = e.line;
                break;
        }
        ++delivered;
    }
    return delivered;
}

}  // namespace platform
