#pragma once
// Loader of the "item" table (Res::Item records).

#include <string>
#include <vector>

#include "data/item.h"
#include "data/res_table_loader.h"

namespace game {

class ItemLoader final : public ResTableLoader<Res::Item> {
  public:
    static constexpr const char* kTableName = "item";

    ItemLoader() { LoadAllData(); }
    void LoadAllData() override;

    // Every id in file order.
    const std::vector<std::string>& ids() const { return _ids; }

  private:
    std::vector<std::string> _ids;
};

}  // namespace game
