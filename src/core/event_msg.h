#pragma once
// A message of the event bus: a kind, sender and receiver indexes (always 0; nobody reads them)
// and an optional parameter table of boxed values. The table is shared, not copied: a listener
// that keeps it sees what the sender holds (the race rankings rely on this).

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/game_types.h"

namespace game {

using EventParams = std::unordered_map<std::string, std::any>;

class EventMsg {
  public:
    EventMsg() = default;
    EventMsg(GameEventType type, int64_t senderIndex, int64_t receverIndex)
        : _evtType(type), _receverIndex(receverIndex), _senderIndex(senderIndex) {}
    EventMsg(GameEventType type, std::shared_ptr<EventParams> params, int64_t senderIndex,
             int64_t receverIndex)
        : _evtType(type),
          _receverIndex(receverIndex),
          _senderIndex(senderIndex),
          _params(std::move(params)) {}

    // The boxed parameter, or null when absent or of another type.
    template <class T>
    const T* Param(const std::string& key) const {
        if (!_params) return nullptr;
        auto it = _params->find(key);
        return it == _params->end() ? nullptr : std::any_cast<T>(&it->second);
    }

    GameEventType _evtType = GameEventType::kInvalid;
    int64_t _receverIndex = 0;
    int64_t _senderIndex = 0;
    std::shared_ptr<EventParams> _params;
};

}  // namespace game
