#pragma once
// Loader of the "base-stat" table (Res::BaseStat records).

#include <string>
#include <vector>

#include "data/base_stat.h"
#include "data/res_table_loader.h"

namespace game {

class BaseStatLoader final : public ResTableLoader<Res::BaseStat> {
  public:
    static constexpr const char* kTableName = "base-stat";

    BaseStatLoader() { LoadAllData(); }
    void LoadAllData() override;

    // Every id in file order.
    const std::vector<std::string>& ids() const { return _ids; }

  private:
    std::vector<std::string> _ids;
};

}  // namespace game
