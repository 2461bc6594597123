#include "platform/physics/LayoutChain.h"

#include "platform/physics/SameBits.h"

namespace wl {

bool LayoutChain::Matches(const GameObject& object) const {
    auto link = links_.begin();
    for (const GameObject* o = &object; o; o = o->parent(), ++link)
        if (link == links_.end() || link->object != o || !SameBits(link->rect, o->rectTransform())) return false;
    return link == links_.end();  // a chain that got shorter (the object moved up the tree) differs too
}

void LayoutChain::Take(const GameObject& object) {
    links_.clear();  // keeps the capacity: bodies that move every step take their chain every step
    for (const GameObject* o = &object; o; o = o->parent()) links_.push_back({o, o->rectTransform()});
}

}  // namespace wl
