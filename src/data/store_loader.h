#pragma once
// Loader of the "store" table (Res::Store records).

#include <string>
#include <vector>

#include "data/res_table_loader.h"
#include "data/store.h"

namespace game {

class StoreLoader final : public ResTableLoader<Res::Store> {
  public:
    static constexpr const char* kTableName = "store";

    StoreLoader() { LoadAllData(); }
    void LoadAllData() override;

    // Ids of the active products only, in file order; GetData still finds inactive ones.
    const std::vector<std::string>& ids() const { return _ids; }

  private:
    std::vector<std::string> _ids;
};

}  // namespace game
