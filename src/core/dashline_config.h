#pragma once
// Our own settings, beside the balance tables: "Json/dashline-config" (resources/Json/
// dashline-config.json), one object of optional members. A missing file or member gives the
// default; a malformed one gives the defaults with one warning.
//
//   {"autosaveSec": 30}

namespace game {

struct DashlineConfig {
    // Seconds of play between two saves of the player state; 0 or less turns autosave off.
    double autosaveSec = 30;

    static constexpr const char* kPath = "Json/dashline-config";
    static DashlineConfig Load();
};

}  // namespace game
