#pragma once
// Loader of the "trainer" table (Res::Trainer records).

#include <string>
#include <vector>

#include "data/res_table_loader.h"
#include "data/trainer.h"

namespace game {

class TrainerLoader final : public ResTableLoader<Res::Trainer> {
  public:
    static constexpr const char* kTableName = "trainer";

    TrainerLoader() { LoadAllData(); }
    void LoadAllData() override;

    // Every id in file order.
    const std::vector<std::string>& ids() const { return _ids; }

  private:
    std::vector<std::string> _ids;
};

}  // namespace game
