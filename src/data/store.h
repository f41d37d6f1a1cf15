#pragma once
// A store product; loadable, listed by no screen yet. Every key is read strictly.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/data.h"

namespace game::Res {

class Store final : public Data {
  public:
    void Load(const platform::JsonValue& obj) override;

    bool _active = false;
    bool _isConsume = false;
    bool _isPackage = false;
    int32_t _price = 0;
    std::string _priceType;
    std::string _iconSpName;
    std::string _nameCaptId;
    std::vector<int32_t> _items;
    std::vector<std::string> _tabs;
    // Item ids grouped by id / 1000 (integer division), each group in _items order.
    std::map<int32_t, std::vector<int32_t>> _seperateItemTbl;
};

}  // namespace game::Res
