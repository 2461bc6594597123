#include "platform/physics/LayoutChain.h"

#include "platform/physics/SameBits.h"

namespace wl {

bool LayoutChain::Matches(const GameObject& object) const {
    auto rect = rects_.begin();
    for (const GameObject* o = &object; o; o = o->parent(), ++rect)
        if (rect == rects_.end() || !SameBits(*rect, o->rectTransform())) return false;
    return rect == rects_.end();  // a chain that got shorter (the object moved up the tree) differs too
}

void LayoutChain::Take(const GameObject& object) {
    rects_.clear();  // keeps the capacity: bodies that move every step take their chain every step
    for (const GameObject* o = &object; o; o = o->parent()) rects_.push_back(o->rectTransform());
}

}  // namespace wl
