#include "platform/input/input_script.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <utility>

#include "platform/app/application.h"

namespace platform {
namespace {

std::optional<double> ToNumber(const std::string& word) {
    double v = 0;
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<Key> ToKey(const std::string& name) {
    static const std::pair<const char*, Key> kNames[] = {
        {"space", Key::Space}, {"enter", Key::Enter}, {"escape", Key::Escape}, {"left", Key::Left},
        {"right", Key::Right}, {"up", Key::Up},       {"down", Key::Down},
    };
    for (const auto& [n, k] : kNames)
        if (name == n) return k;
    return std::nullopt;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view source,
                                              std::string* error) {
    InputScript script;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    double last = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = std::string(source) + ":" + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;

        Event e;
        e.line = lineNo;
        const auto time = ToNumber(w[0]);
        if (!time || *time < 0) return fail("the time must be a number of seconds, not '" + w[0] + "'");
        if (*time < last) return fail("the time goes back (" + w[0] + " after " + std::to_string(last) + ")");
        e.time = last = *time;
        if (w.size() < 2) return fail("an action is missing after the time");
        const std::string& action = w[1];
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
            if (!key) return fail("unknown key '" + w[2] + "'");
            e.action = Action::Key;
            e.key = *key;
        } else if (action == "back" || action == "quit") {
            if (w.size() != 2) return fail(action + " takes nothing after it");
            e.action = action == "back" ? Action::Key : Action::Quit;
            e.key = Key::Escape;
        } else {
            return fail("unknown action '" + action + "' (tap, key, back, quit)");
        }
        script.events_.push_back(e);
    }
    return script;
}

size_t InputScript::Feed(double timeSec, int width, int height) {
    size_t delivered = 0;
    while (next_ < events_.size() && events_[next_].time <= timeSec + 1e-9) {
        const Event& e = events_[next_++];
        switch (e.action) {
            case Action::Tap: {
                const Vector2 px{e.at.x * static_cast<float>(width), e.at.y * static_cast<float>(height)};
                Input::AddPress(px);
                Input::AddTap(px);
                Input::SetPointer(px, false);
                break;
            }
            case Action::Key:
                Input::AddKeyDown(e.key);
                Input::AddKeyUp(e.key);
                break;
            case Action::Quit:
                Application::Quit();
                break;
        }
        ++delivered;
    }
    return delivered;
}

}  // namespace platform
