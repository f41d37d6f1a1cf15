#pragma once
// `dashline tables check`: loads every table through the real loaders, from the current
// resource root (platform::Resources::SetRoot), and checks what the game requires of the data
// across tables.
//
// Output, one line each:
//   ok <table> (<n> records)                     a table that loaded
//   fail <table>: <file>: record '<id>', key '<key>': <reason>
//                                                a load failure, or a cross-table fault
// and a last line "tables: all good" or "tables: <n> problems". Run returns the process exit
// status: 0 when everything loaded and every check passed, 1 otherwise.

#include <ostream>
#include <span>
#include <string_view>

namespace game {

class TablesCheck {
public:
    static int Run(std::ostream& out);

    // Every fixed caption id the game shows (composed ones included: lang_0, shop_tab_3, ...).
    // Arena names, tutorial descriptions and store product names come from the tables and are
    // checked from there.
    static std::span<const std::string_view> GameCaptionIds();
    // The sound ids the game plays.
    static std::span<const std::string_view> GameSoundIds();
};

}  // namespace game
