/*
 * Keeps the layout that bodies below the same parent share, and computes canvas transforms from
 * it. For finds or makes a parent's frame; a kept frame is compared with the tree at its first use
 * in a pass, and only a difference leads to a new Read. Reading or dropping frames raises the
 * generation, so that callers can tell when a kept frame address needs a new search.
 */
#include "platform/physics/ParentFrame.h"

#include <algorithm>

namespace wl {

Affine2D PlaceOnCanvas(const RectTransform& rect, const Affine2D& turnAndScale, const ParentFrame& frame) {
    // Multiplied from the object up, as GameObject::LocalToWorld does, so the result is the same
    // to the last bit.
    Affine2D m = GameObject::PlaceIn(rect, frame.size, frame.pivot, turnAndScale);
    // The nearest ancestor is applied first: below a parent P and a root R this gives R * (P *
    // own).
    for (const Affine2D& ancestor : frame.toParent) m = ancestor * m;
    return m;
}

Affine2D MoveOnCanvas(const RectTransform& rect, const Affine2D& placed, const ParentFrame& frame) {
    // The identity will do for turn and scale, because only the translation of own is used; the
    // rest comes from placed.
    const Affine2D own = GameObject::PlaceIn(rect, frame.size, frame.pivot, Affine2D{});
    float tx = own.tx, ty = own.ty;
    for (const Affine2D& m : frame.toParent) {  // the translation of Affine2D's product, m * (…)
        const float x = m.a * tx + m.c * ty + m.tx;
        const float y = m.b * tx + m.d * ty + m.ty;
        tx = x;
        ty = y;
    }
    Affine2D moved = placed;
    moved.tx = tx;
    moved.ty = ty;
    return moved;
}

// The test of alive has to come before Matches, which reads the parent and so needs it to exist.
bool ParentFrames::StillHolds(const ParentFrame& frame) {
    if (!frame.parent) return true;  // the canvas never changes
    // The chain holds the ancestors too: one moved elsewhere in the tree differs.
    return frame.alive.get() == frame.parent && frame.chain.Matches(*frame.parent);
}

void ParentFrames::Read(ParentFrame& frame) {
    ++frame.version;
    ++generation_;
    const GameObject* parent = frame.parent;
    frame.alive = const_cast<GameObject*>(parent);
    frame.toParent.clear();
    frame.ancestors.clear();
    if (!parent) return;  // the canvas: the defaults are its frame
    frame.chain.Take(*parent);
    for (const GameObject* o = parent; o; o = o->parent()) {
        frame.ancestors.push_back(o);
        frame.toParent.push_back(o->LocalToParent());
    }
    frame.parentToWorld = parent->LocalToWorld();
    frame.worldToParent = frame.parentToWorld.Inverse();
    frame.size = parent->RectSize();
    frame.pivot = parent->rectTransform().pivot;
}

ParentFrame& ParentFrames::For(const GameObject* parent) {
    auto found = std::find_if(frames_.begin(), frames_.end(),
                              [&](const std::unique_ptr<ParentFrame>& f) { return f->parent == parent; });
    if (found == frames_.end()) {
        auto frame = std::make_unique<ParentFrame>();
        frame->parent = parent;
        // Read returns early for the canvas and leaves this inverse in place; for a real parent it
        // overwrites it.
        frame->worldToParent = frame->parentToWorld.Inverse();  // of the canvas: as SetWorldPosition has it
        Read(*frame);
        frame->checkedInPass = pass_;
        // The vector holds pointers, so references to frames handed out earlier survive its
        // growth.
        frames_.push_back(std::move(frame));
        return *frames_.back();
    }
    return Checked(**found);
}

void ParentFrames::Recheck(ParentFrame& frame) {
    frame.checkedInPass = pass_;
    if (!StillHolds(frame)) Read(frame);
}

bool ParentFrames::IsFrameAncestor(const GameObject* object) const {
    return std::any_of(frames_.begin(), frames_.end(), [&](const std::unique_ptr<ParentFrame>& f) {
        return std::find(f->ancestors.begin(), f->ancestors.end(), object) != f->ancestors.end();
    });
}

bool ParentFrames::Forget(const GameObject* object) {
    const size_t before = frames_.size();
    // Frames whose parent is already gone are dropped too, and that test runs before IsChildOf is
    // called on the parent.
    std::erase_if(frames_, [&](const std::unique_ptr<ParentFrame>& f) {
        if (!f->parent) return false;  // the canvas
        return !f->alive || f->parent == object || f->parent->IsChildOf(object);
    });
    if (frames_.size() == before) return false;
    ++generation_;
    return true;
}

}  // namespace wl
