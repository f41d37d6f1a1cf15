#pragma once
// Base of every table loader. A loader reads its table completely in its constructor (each
// concrete loader's constructor runs its LoadAllData), so a constructed loader is a loaded one;
// a load fault leaves the constructor as TableLoadError and no loader exists.

#include <string>

#include "platform/json/json.h"

namespace game {

class ResLoader {
  public:
    virtual ~ResLoader() = default;
    ResLoader(const ResLoader&) = delete;
    ResLoader& operator=(const ResLoader&) = delete;

    virtual void LoadAllData() {}
    // Does nothing; asking for it forces the loader into existence.
    virtual void Empty() {}

  protected:
    ResLoader() = default;

    // Reads "Json/<jsonName>" through the resource loader and returns the member named
    // jsonName of its root object (other root members are ignored). A missing file, a parse
    // error, a root that is not an object or a missing member throws TableLoadError.
    static platform::JsonValue GetResDict(const std::string& jsonName);
};

}  // namespace game
