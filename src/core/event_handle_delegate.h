#pragma once
// Event-bus listeners and their multicast value: the engine's typed delegate over one message.
//
// A listener is a member function of a component held by handle (EventListener::Bind(this,
// &LobbyUi::OnUpdateUi)) or a free function (EventListener::Function). Its identity is (object,
// member function), so a screen unregisters with a freshly built value. A listener whose
// component is gone is never called, and the bus drops it at its next message of that kind:
// a destroyed screen that did not unregister cannot be reached.

#include "core/event_msg.h"
#include "platform/scene/delegate.h"

namespace game {

using EventListener = platform::Listener<const EventMsg&>;

// Several listeners combined; registration order is call order.
using EventHandleDelegate = platform::Delegate<const EventMsg&>;

}  // namespace game
