#pragma once
// Loader of the "character" table (Res::Character records).

#include <string>
#include <vector>

#include "data/character.h"
#include "data/res_table_loader.h"

namespace game {

class CharacterLoader final : public ResTableLoader<Res::Character> {
  public:
    static constexpr const char* kTableName = "character";

    CharacterLoader() { LoadAllData(); }
    void LoadAllData() override;

    // Every id in file order.
    const std::vector<std::string>& ids() const { return _ids; }

  private:
    std::vector<std::string> _ids;
};

}  // namespace game
