#pragma once
// Loader of the "sound" table (Res::Sound records).

#include <string>
#include <vector>

#include "data/res_table_loader.h"
#include "data/sound.h"

namespace game {

class SoundLoader final : public ResTableLoader<Res::Sound> {
  public:
    static constexpr const char* kTableName = "sound";

    SoundLoader() { LoadAllData(); }
    void LoadAllData() override;
};

}  // namespace game
