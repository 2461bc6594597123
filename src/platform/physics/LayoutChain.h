#pragma once
#include <vector>

#include "platform/core/GameObject.h"

namespace wl {

/// An object and each of its ancestors with their layout rectangles, the object first. An object's
/// place on the canvas depends on nothing else (the canvas itself has a fixed size), so while they
/// stay the same a pose read from them still holds, and the costly walk up the tree can be skipped.
class LayoutChain {
public:
    /// Whether `object` has the same ancestors, laid out exactly as when this chain was taken.
    bool Matches(const GameObject& object) const;
    /// Remembers `object`'s ancestors and how they and the object are laid out now.
    void Take(const GameObject& object);

private:
    struct Link {
        const GameObject* object;
        RectTransform rect;
    };
    std::vector<Link> links_;
};

}  // namespace wl
