#include "platform/ui/handler_list.h"

#include <iterator>

namespace platform::ui {

void HandlerList::Run(ObjectId owner) {
    if (running_ != nullptr) {
        // A callback ran the list again: a copy, as this is the rare case.
        std::vector<std::function<void()>> copy = *running_;
        copy.insert(copy.end(), handlers_.begin(), handlers_.end());
        for (const auto& fn : copy)
            if (fn) fn();
        return;
    }
    std::vector<std::function<void()>> running = std::move(handlers_);
    handlers_.clear();
    running_ = &running;
    cleared_ = false;
    for (const auto& fn : running)
        if (fn) fn();
    if (Object::Resolve(owner) == nullptr) return;  // gone, and this list with it
    running_ = nullptr;
    if (cleared_) return;  // what was added after the clear stays
    running.insert(running.end(), std::make_move_iterator(handlers_.begin()),
                   std::make_move_iterator(handlers_.end()));
    handlers_ = std::move(running);
}

}  // namespace platform::ui
