#pragma once
// `dashline cloud`: the cloud save and the ranking of a Dashline server, for scripts and for
// players who keep their own backups.
//
//   cloud upload   [--data-dir DIR] [--server URL]  this folder's progress becomes the cloud save
//   cloud download [--data-dir DIR] [--server URL]  the cloud save replaces this folder's progress,
//                                                   checked whole first; the replaced save is kept
//                                                   as settings.json.before-import-<time>
//   cloud rank     [--data-dir DIR] [--server URL]  the top ten and this account's place
//   cloud link     [--data-dir DIR] [--server URL]  a one-time code (10 minutes) with which
//                                                   another device joins this account
//   cloud join CODE [--data-dir DIR] [--server URL] this folder joins the account of CODE (its
//                                                   earlier account file kept beside); then
//                                                   `cloud download` loads the shared save
//
// The server is --server, else "server" of dashline-config.json. Each takes the data folder's
// lock, as the game does (so not beside a running game), signs in with the folder's account (or
// makes one), and changes nothing on a failure.
//
// Exit status: 0 done, 1 refused or failed (one line on stderr), 2 a command-line mistake.

#include <string>

namespace CLI {
class App;
}

namespace app {

class CloudCommand {
  public:
    explicit CloudCommand(CLI::App& cli);
    bool chosen() const;
    int Run() const;

  private:
    CLI::App* cloud_ = nullptr;
    CLI::App* upload_ = nullptr;
    CLI::App* download_ = nullptr;
    CLI::App* rank_ = nullptr;
    CLI::App* link_ = nullptr;
    CLI::App* join_ = nullptr;
    std::string code_;
    std::string dataDir_;
    std::string resources_;
    std::string server_;
};

}  // namespace app
