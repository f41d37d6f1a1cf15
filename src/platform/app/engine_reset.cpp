/*
 * Puts the engine's shared state back to its starting values by calling the reset of each owner in
 * turn. Of the engine contexts, just the calling thread's current one is reset; a context current
 * only on another thread keeps its state.
 */
#include "platform/app/engine_reset.h"

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/app/engine_context.h"
#include "platform/app/random.h"
#include "platform/audio/audio_device.h"
#include "platform/input/input.h"
#include "platform/render/debug_draw.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/graphics.h"
#include "platform/resources/resources.h"
#include "platform/scene/world.h"
#include "platform/sdk/ad_screen.h"
#include "platform/sdk/attribution.h"
#include "platform/sdk/sdk_hub.h"
#include "platform/store/settings_store.h"
#include "platform/time/date_time.h"
#include "platform/time/time.h"
#include "platform/ui/sprite_atlas.h"

namespace platform {

void ResetEngineState() {
    EngineContext::ResetCurrent();  // Time, Input, Application, Screen
    DateTime::SetClock(nullptr);
    Random::Seed(0x5EED);  // what the process starts with
    Graphics::ResetLighting();
    Graphics::ClearQueuedQuads();
    DebugDraw::Clear();
    FrameRenderer::Release();
    Resources::ClearRegistry();
    World::ClearScenes();
    ui::SpriteAtlas::Clear();
    sdk::SdkHub::Reset();
    sdk::Attribution::ResetForTests();
    sdk::AdScreen::Reset();
    AudioDevice::SetCurrent(nullptr);
    // At full scale a channel's own volume passes through unchanged.
    AudioDevice::SetListenerVolume(1.0f);
    // Null becomes an empty std::function, which Write tests for before calling, so capturing
    // simply ends.
    Debug::SetSink(nullptr);
    SettingsStore::SetCurrent(nullptr);
}

}  // namespace platform
