#pragma once
// Loader of the "effect" table (Res::Effect records).

#include <string>
#include <vector>

#include "data/effect.h"
#include "data/res_table_loader.h"

namespace game {

class EffectLoader final : public ResTableLoader<Res::Effect> {
  public:
    static constexpr const char* kTableName = "effect";

    EffectLoader() { LoadAllData(); }
    void LoadAllData() override;
};

}  // namespace game
