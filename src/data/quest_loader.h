#pragma once
// Loader of the "quest" table (Res::Quest records), with the indexes the quest owner walks.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "data/quest.h"
#include "data/res_table_loader.h"

namespace game {

class QuestLoader final : public ResTableLoader<Res::Quest> {
  public:
    static constexpr const char* kTableName = "quest";

    QuestLoader() { LoadAllData(); }
    void LoadAllData() override;

    const std::vector<std::string>& ids() const { return _ids; }
    // Every quest's _resIdx, file order.
    const std::vector<int32_t>& indices() const { return _indices; }
    // _resIdx values by condition, each list in file order; a condition no quest uses has no
    // entry.
    const std::map<ConditionType, std::vector<int32_t>>& indicesByCondition() const {
        return _indicesByCondition;
    }

  private:
    std::vector<std::string> _ids;
    std::vector<int32_t> _indices;
    std::map<ConditionType, std::vector<int32_t>> _indicesByCondition;
};

}  // namespace game
