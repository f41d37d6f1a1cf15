#pragma once
// A template label whose text is a caption: resolved when the label starts, in the language of
// that moment (templates are built before their components wake, too early to ask for captions).

#include <string>

#include "platform/scene/component.h"

namespace assets {

class CaptionLabel : public platform::Component {
public:
    explicit CaptionLabel(std::string captId) : captId_(std::move(captId)) {}
    void Start() override;
    const std::string& captId() const { return captId_; }

private:
    std::string captId_;
};

}  // namespace assets
