#pragma once
// Loader of the "tutorial" table (Res::Tutorial records).

#include <string>
#include <vector>

#include "data/res_table_loader.h"
#include "data/tutorial.h"

namespace game {

class TutorialLoader final : public ResTableLoader<Res::Tutorial> {
  public:
    static constexpr const char* kTableName = "tutorial";

    TutorialLoader() { LoadAllData(); }
    void LoadAllData() override;

    // Every id in file order.
    const std::vector<std::string>& ids() const { return _ids; }

  private:
    std::vector<std::string> _ids;
};

}  // namespace game
