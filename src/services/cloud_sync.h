#pragma once
// What the player does with the cloud save, as the cloud popup and the start-up offer do it:
//
// - Save: the current progress goes up as a version newer than any seen (the cloud popup's
//   save button); then the level is reported, which the new cloud save now backs.
// - Load: the cloud save comes down whole, each text is checked with the game's reader and value
//   checks (CloudSave::Check), the player confirms in a message that names what is replaced, and
//   only then does every owner take its text (SyncClouadData), the state is saved and the game
//   scene reloads. Until then the local save is untouched: a failed, cut or hostile download
//   changes nothing.
// - A failure of either is one message (its caption from DashlineServer::MessageCaption) and the
//   game goes on.
//
// The start-up offer: a cloud save newer than what this device last synced and further on
// (a higher level) is offered once, in the lobby once no other popup is open. Declining keeps it
// from being offered again; the cloud popup still loads it.

#include <cstdint>
#include <functional>
#include <string>

#include "services/cloud_save.h"
#include "services/dashline_server.h"

namespace game {

class CloudSync {
  public:
    static int64_t NowUnixSec();
    // "2027-01-03 21:40" in the device's local time; "-" for 0.
    static std::string FormatTime(int64_t unixSec);
    // "3 d 4 h", "4 h 12 m" or "12 m" of play.
    static std::string FormatPlayTime(int64_t seconds);

    // Uploads the current state; `done(true)` once the server has it.
    static void Save(std::function<void(bool ok)> done);
    // Downloads, checks, asks (naming `replacedLevel`, this device's level), then applies and
    // reloads; `done(false)` when it ended without loading (failure or the player said no).
    static void Load(std::function<void(bool ok)> done);
    // The cloud save `meta` found at start; offered when it is newer and further on.
    static void OfferAtStart(const CloudMeta& meta);
    // True when `meta` should be offered to this device now.
    static bool ShouldOffer(const CloudMeta& meta, const ServerAccount& account, double localLevel);
    // One message for a failed call.
    static void ShowFailure(const DashlineServer::Result& result);
    // Applies a checked save: every owner, then save, then the scene reloads.
    static void Apply(const CloudSave& save);
};

}  // namespace game
