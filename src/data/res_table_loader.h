#pragma once
// The typed face of a keyed loader: GetData by id or by index returns the loader's record class.

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/res_key_idx_loader.h"

namespace game {

template <class R>
class ResTableLoader : public ResKeyIdxLoader {
  public:
    const R* GetData(std::string_view id) const { return static_cast<const R*>(GetResData(id)); }
    const R* GetData(int32_t resIdx) const { return static_cast<const R*>(GetResData(resIdx)); }

  protected:
    std::unique_ptr<Res::Data> NewData() const override { return std::make_unique<R>(); }
};

}  // namespace game
