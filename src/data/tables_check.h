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
// Every number the economy's formulas read is checked for the range in which they stay finite
// and keep the sign the rules need (no negative price, no growth below 0, a maximum speed and a
// recovery above 0, ...): a save is only ever written with values its own reader accepts.
//
// At start-up the game runs the same check before the first scene, with the same verdict: every
// "fail" stops the game at once (status 1, the lines on the error log) instead of failing in the
// middle of a frame or writing a save it would refuse; every "warn" (a missing caption or sound,
// a table no screen reads, a quest that never progresses) is a warning there too.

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
