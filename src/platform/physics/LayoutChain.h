#pragma once
#include <vector>

#include "platform/core/GameObject.h"

namespace wl {

/// The layout rectangles of an object and of each of its ancestors, the object first. An object's
/// place on the canvas depends on nothing else (the canvas itself has a fixed size), so while they
/// stay the same a pose read from them still holds, and the costly walk up the tree can be skipped.
class LayoutChain {
public:
    /// Whether `object` and its ancestors are laid out exactly as when this chain was taken.
    bool Matches(const GameObject& object) const;
    /// Remembers how `object` and its ancestors are laid out now.
    void Take(const GameObject& object);

private:
    std::vector<RectTransform> rects_;
};

}  // namespace wl
