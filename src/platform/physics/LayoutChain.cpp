#include "platform/physics/LayoutChain.h"

#include <cstring>
#include <type_traits>

namespace wl {

namespace {

// Bit for bit: equal bits are sure to give the same pose (float == would not promise that for
// -0 and 0, and never holds for NaN).
static_assert(std::is_trivially_copyable_v<RectTransform> && sizeof(RectTransform) == 16 * sizeof(float),
              "a layout rectangle is compared as plain floats without padding");

bool SameBits(const RectTransform& a, const RectTransform& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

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
