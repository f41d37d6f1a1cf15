#pragma once
// The callbacks of a button, a tap area or a tween, run in order without copying the list.
//
// A callback may add to the list, clear it or destroy the object that owns it while the list
// runs. The callbacks present when the run started all run; one added meanwhile runs from the
// next run on; a clear empties the list for the next run. The list is moved aside while it runs
// and moved back after, so a run allocates nothing (a copy per tap or per finished tween did).

#include <functional>
#include <vector>

#include "platform/scene/object.h"

namespace platform::ui {

class HandlerList {
  public:
    void Add(std::function<void()> fn) { handlers_.push_back(std::move(fn)); }
    void Clear() {
        handlers_.clear();
        cleared_ = true;
    }
    size_t size() const { return handlers_.size() + (running_ != nullptr ? running_->size() : 0); }
    bool empty() const { return size() == 0; }

    // Runs the callbacks; `owner` is the object that holds this list, looked up by its id after
    // the callbacks, since one may have destroyed it (and this list with it).
    void Run(ObjectId owner);

  private:
    std::vector<std::function<void()>> handlers_;
    std::vector<std::function<void()>>* running_ =
        nullptr;  // the list set aside by a run under way
    bool cleared_ = false;
};

}  // namespace platform::ui
