#pragma once
// A multicast callback taking one float, for per-frame hooks such as the scene's UI update: the
// engine's typed delegate (listeners held by handle, identity (object, member function), calls
// in registration order, edits during a call taking effect from the next call).

#include "platform/scene/delegate.h"

namespace game {

using FloatDelegate = platform::Delegate<float>;

}  // namespace game
