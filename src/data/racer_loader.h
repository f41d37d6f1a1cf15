#pragma once
// Loader of the "racer" table (Res::Racer records).

#include <string>
#include <vector>

#include "data/racer.h"
#include "data/res_table_loader.h"

namespace game {

class RacerLoader final : public ResTableLoader<Res::Racer> {
  public:
    static constexpr const char* kTableName = "racer";

    RacerLoader() { LoadAllData(); }
    void LoadAllData() override;

    // Every id in file order.
    const std::vector<std::string>& ids() const { return _ids; }

  private:
    std::vector<std::string> _ids;
};

}  // namespace game
