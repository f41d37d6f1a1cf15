#pragma once
// A loader of a keyed table: the table is an object whose members are the records, member name
// = record id, member value = the record's object (which carries "index").
//
// Records stay in file order. Lookup by id is hashed; lookup by index walks the file order and
// returns the first match (indexes are meant to be unique; the table check says when not).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/data.h"
#include "data/res_loader.h"
#include "data/text_hash.h"

namespace game {

class ResKeyIdxLoader : public ResLoader {
  public:
    using ResLoader::LoadAllData;

    const Res::Data* GetResData(std::string_view id) const;
    const Res::Data* GetResData(int32_t resIdx) const;

    // Every record, in file order.
    const std::vector<std::unique_ptr<Res::Data>>& records() const { return _dataTable; }
    std::size_t Count() const { return _dataTable.size(); }
    const std::string& jsonName() const { return _jsonName; }

  protected:
    // Loads the keyed table jsonName; the first fault throws TableLoadError naming the record.
    void LoadAllData(const std::string& jsonName);
    // A fresh, empty record of the loader's record class.
    virtual std::unique_ptr<Res::Data> NewData() const { return nullptr; }

  private:
    std::vector<std::unique_ptr<Res::Data>> _dataTable;
    std::unordered_map<std::string, const Res::Data*, TextHash, std::equal_to<>> _byId;
    std::string _jsonName;
};

}  // namespace game
