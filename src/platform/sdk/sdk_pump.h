#pragma once
// Drives the outside services once per frame (SdkHub::Update on unscaled time, so adverts keep
// playing while the game clock is paused). One belongs on a long-lived object.

#include "platform/scene/component.h"

namespace platform::sdk {

class SdkPump : public Component {
  public:
    void Update() override;
};

}  // namespace platform::sdk
