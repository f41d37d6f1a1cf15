#pragma once
// Loader of the "fx" table (Res::Fx records).

#include <string>
#include <vector>

#include "data/fx.h"
#include "data/res_table_loader.h"

namespace game {

class FxLoader final : public ResTableLoader<Res::Fx> {
  public:
    static constexpr const char* kTableName = "fx";

    FxLoader() { LoadAllData(); }
    void LoadAllData() override;
};

}  // namespace game
