/*
 * Passes each frame's unscaled time step on to the service hub.
 */
#include "platform/sdk/sdk_pump.h"

#include "platform/sdk/sdk_hub.h"
#include "platform/time/time.h"

namespace platform::sdk {

void SdkPump::Update() {
    SdkHub::Update(Time::unscaledDeltaTime());
}

}  // namespace platform::sdk
