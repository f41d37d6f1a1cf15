#pragma once
// Loader of the "level" table (Res::Level records).

#include <string>
#include <vector>

#include "data/level.h"
#include "data/res_table_loader.h"

namespace game {

class LevelLoader final : public ResTableLoader<Res::Level> {
  public:
    static constexpr const char* kTableName = "level";

    LevelLoader() { LoadAllData(); }
    void LoadAllData() override;

    // Every id in file order (level 1 first).
    const std::vector<std::string>& ids() const { return _ids; }

    // Experience a level past the table needs: the first row's × level ^ 1.3 (0 without rows).
    double MaxExpPastTable(double level) const;

  private:
    std::vector<std::string> _ids;
};

}  // namespace game
