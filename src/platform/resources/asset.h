#pragma once
// Base of everything the resource loader hands out: text resources, object templates, themes,
// audio clips, sprites, meshes. Callers ask for a kind with Resources::Load<T>() and get null for
// an unknown path or a resource of another kind.

#include <string>

namespace platform {

class Asset {
  public:
    virtual ~Asset() = default;
};

// A text resource read from the resources folder (the data tables).
class TextAsset : public Asset {
  public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace platform
