#pragma once
// `dashline save`: the saved progress on the command line.
//
//   save show [--data-dir DIR] [--raw]   the store as one JSON object: every data key decoded into
//                                        its fields (a damaged one as {"error": ...}), the other
//                                        keys as their values; --raw: every value as stored
//   save export [--data-dir DIR]         one line holding the five data keys (the text copy of
//                                        each owner), for `save import` on another machine
//   save import TEXT|- [--data-dir DIR]  checks the whole text first; refused (one line, exit 1,
//                                        nothing written) unless every key decodes as its class
//   save decode TEXT|-                   any MS-NRBF stream given as Base64, as a JSON tree of its
//                                        records (builds none of the game's objects)
//
// Exit status: 0 done, 1 refused or failed (one line on stderr), 2 a command-line mistake.

#include <filesystem>
#include <string>

namespace CLI {
class App;
}

namespace app {

// Keeps the save an import (or a cloud download) replaces: settings.json copied to
// "settings.json.before-import-YYYYMMDD-HHMMSS" (UTC), named in `kept`. True when there was
// nothing to keep; false with the reason when the copy failed.
bool KeepReplacedSave(const std::filesystem::path& dir, std::string& kept, std::string& why);

class SaveCommand {
  public:
    // Adds `save` and its subcommands to `cli`.
    explicit SaveCommand(CLI::App& cli);
    // True when the parsed command line chose `save ...`.
    bool chosen() const;
    int Run() const;

  private:
    CLI::App* save_ = nullptr;
    CLI::App* show_ = nullptr;
    CLI::App* export_ = nullptr;
    CLI::App* import_ = nullptr;
    CLI::App* decode_ = nullptr;
    std::string dataDir_;
    std::string resources_;
    std::string text_;
    bool raw_ = false;
};

}  // namespace app
