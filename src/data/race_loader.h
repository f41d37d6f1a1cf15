#pragma once
// Loader of the "race" table (Res::Race records).

#include <string>
#include <vector>

#include "data/race.h"
#include "data/res_table_loader.h"

namespace game {

class RaceLoader final : public ResTableLoader<Res::Race> {
  public:
    static constexpr const char* kTableName = "race";

    RaceLoader() { LoadAllData(); }
    void LoadAllData() override;

    // Every id in file order.
    const std::vector<std::string>& ids() const { return _ids; }

  private:
    std::vector<std::string> _ids;
};

}  // namespace game
