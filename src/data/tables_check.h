#pragma once
// `dashline tables check`: loads every table through the real loaders, from the current
// resource root (platform::Resources::SetRoot), and checks what the game requires of the data
// across tables.
//
// Output, one line each:
//   ok <table> (<n> records)                     a table that loaded
//   fail <table>: <file>: record '<id>', key '<key>': <reason>
//                                                a load failure, or a cross-table fault
//   warn <table>: <file>: key '<key>': <value> is <kind> where the reader takes another kind;
//                                                read as its default
//                                                a lenient read that logged "!! Invalid Cast":
//                                                the table loads, the value is lost
// and a last line "tables: all good", "tables: <n> problems" (", <m> warnings" after either).
// Run returns the process exit status: 0 when everything loaded and every check passed
// (warnings allowed), 1 otherwise.
//
// At start-up the game runs the check with Mode::Startup before the first scene: a table the
// game reads that does not load, or tables that leave a new game without a free arena or a free
// character, stop the game at once (status 1, the lines on the error log) instead of failing in
// the middle of a frame; the other findings are logged as warnings and the game goes on.

#include <ostream>
#include <span>
#include <string_view>

namespace game {

class TablesCheck {
public:
    enum class Mode { Command, Startup };
    static int Run(std::ostream& out);
    // Startup: the lines go to the log (see above); returns 1 when the game cannot start.
    static int RunAtStartup();

private:
    static int Run(std::ostream& out, Mode mode);

public:
    // Every fixed caption id the game shows (composed ones included: lang_0, shop_tab_3, ...).
    // Arena names, tutorial descriptions and store product names come from the tables and are
    // checked from there.
    static std::span<const std::string_view> GameCaptionIds();
    // The sound ids the game plays.
    static std::span<const std::string_view> GameSoundIds();
};

}  // namespace game
