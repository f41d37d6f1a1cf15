#pragma once
// A template label whose text is a caption: resolved when the label starts, in the language of
// that moment (templates are built before their components wake, too early to ask for captions).

#include <string>

#include "platform/scene/component.h"

namespace platform::ui {
class Label;
}

namespace assets {

class CaptionLabel : public platform::Component {
  public:
    explicit CaptionLabel(std::string captId) : captId_(std::move(captId)) {}
    // Puts one on the label's object; returns the label, for use inside template code.
    static platform::ui::Label* Attach(platform::ui::Label* label, std::string captId);
    void Start() override;
    const std::string& captId() const { return captId_; }

  private:
    std::string captId_;
};

}  // namespace assets
