#pragma once
// Loader of the "arena" table (Res::Arena records).

#include <string>
#include <vector>

#include "data/arena.h"
#include "data/res_table_loader.h"

namespace game {

class ArenaLoader final : public ResTableLoader<Res::Arena> {
  public:
    static constexpr const char* kTableName = "arena";

    ArenaLoader() { LoadAllData(); }
    void LoadAllData() override;

    // Every arena id in file order: the unlock order.
    const std::vector<std::string>& ids() const { return _ids; }

  private:
    std::vector<std::string> _ids;
};

}  // namespace game
