#pragma once
// Loader of the "track" table (Res::Track records).

#include <string>
#include <vector>

#include "data/res_table_loader.h"
#include "data/track.h"

namespace game {

class TrackLoader final : public ResTableLoader<Res::Track> {
  public:
    static constexpr const char* kTableName = "track";

    TrackLoader() { LoadAllData(); }
    void LoadAllData() override;

    // Every id in file order.
    const std::vector<std::string>& ids() const { return _ids; }

  private:
    std::vector<std::string> _ids;
};

}  // namespace game
