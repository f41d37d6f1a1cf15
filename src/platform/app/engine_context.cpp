#include "platform/app/engine_context.h"

namespace platform {
namespace {

// The context every thread starts on. Its address is a constant, so the facades' pointers below
// are set before any code runs, on every thread.
EngineContext g_processContext;

constinit thread_local EngineContext* t_currentContext = &g_processContext;

}  // namespace

// One pointer per facade, so that an inline facade call costs one thread-local load.
namespace engine_context_detail {
constinit thread_local TimeState* t_time = &g_processContext.time;
constinit thread_local InputState* t_input = &g_processContext.input;
constinit thread_local ApplicationState* t_application = &g_processContext.application;
constinit thread_local ScreenState* t_screen = &g_processContext.screen;
}  // namespace engine_context_detail

EngineContext* EngineContext::Create() {
    return new EngineContext();
}

void EngineContext::Destroy(EngineContext* context) {
    if (context == nullptr || context == &g_processContext) return;
    if (t_currentContext == context) SetCurrent(nullptr);
    delete context;
}

EngineContext& EngineContext::Current() {
    return *t_currentContext;
}

void EngineContext::SetCurrent(EngineContext* context) {
    EngineContext& c = context != nullptr ? *context : g_processContext;
    t_currentContext = &c;
    engine_context_detail::t_time = &c.time;
    engine_context_detail::t_input = &c.input;
    engine_context_detail::t_application = &c.application;
    engine_context_detail::t_screen = &c.screen;
}

void EngineContext::ResetCurrent() {
    EngineContext& c = Current();
    c.time = TimeState();
    c.input = InputState();
    c.application = ApplicationState();
    c.screen = ScreenState();
}

}  // namespace platform
