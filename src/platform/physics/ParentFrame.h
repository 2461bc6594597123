#pragma once
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/LayoutChain.h"

namespace wl {

/// What the bodies below one parent share of its layout: each ancestor's local → parent
/// transform (the parent first), the parent's own local → canvas transform and its inverse, its
/// size and pivot. Reading these walks the tree with trigonometry at every level; the sheep of a
/// lane all share one frame, so it is read once a step instead of several times a body.
struct ParentFrame {
    const GameObject* parent = nullptr;        // null: the canvas, for roots
    Ref<GameObject> alive;                     // reads absent once the parent is gone
    LayoutChain chain;                         // the parent's chain as read; empty for the canvas
    std::vector<const GameObject*> ancestors;  // the parent first: the chain's objects
    std::vector<Affine2D> toParent;            // ancestors' LocalToParent, the parent first
    Affine2D parentToWorld;                    // the parent's LocalToWorld
    Affine2D worldToParent;                    // its inverse
    Vector2 size = GameObject::kCanvasSize;
    Vector2 pivot{0.5f, 0.5f};
    long version = 0;         // grows each time the frame is read anew
    long checkedInPass = -1;  // the pass in which the chain was last compared
};

/// The frames of the parents of bodies, checked against the tree at most once per pass.
class ParentFrames {
public:
    /// A new pass: every frame is compared with the tree again at its next use. Passes are the
    /// reading before a step and the writing after it, and again after a body that is itself an
    /// ancestor of a frame has been moved.
    void NewPass() { ++pass_; }
    /// The up-to-date frame of `parent`; stays valid until Forget removes it.
    ParentFrame& For(const GameObject* parent);
    /// `frame` (one of these frames) checked against the tree in this pass, as For does: for
    /// callers that kept its address from the same generation and so skip the search.
    ParentFrame& Checked(ParentFrame& frame) {
        if (frame.checkedInPass != pass_) Recheck(frame);  // inline: nearly every call is a repeat
        return frame;
    }
    /// Whether `object` is the parent or an ancestor of a frame (moving it moves that frame).
    bool IsFrameAncestor(const GameObject* object) const;
    /// Grows whenever a frame is added, read anew or dropped: answers of IsFrameAncestor and
    /// frame addresses kept from before may be out of date.
    long generation() const { return generation_; }
    /// Drops the frames of `object` and its subtree, which are about to be deleted.
    /// Returns whether any frame was dropped.
    bool Forget(const GameObject* object);

private:
    void Recheck(ParentFrame& frame);
    void Read(ParentFrame& frame);
    static bool StillHolds(const ParentFrame& frame);
    std::vector<std::unique_ptr<ParentFrame>> frames_;
    long pass_ = 0;
    long generation_ = 0;
};

/// The local → canvas transform of an object laid out by `rect` in `frame`, `turnAndScale` being
/// GameObject::TurnAndScale(rect): exactly what GameObject::LocalToWorld computes.
Affine2D PlaceOnCanvas(const RectTransform& rect, const Affine2D& turnAndScale, const ParentFrame& frame);
/// PlaceOnCanvas for a rectangle that only moved since `placed` was computed for it in the same
/// frame (its anchored position differs, nothing else): the turn and scale part of a product
/// never depends on the translations, so only the translation is carried up the ancestors, with
/// the same operations in the same order, and the result is the same to the last bit.
Affine2D MoveOnCanvas(const RectTransform& rect, const Affine2D& placed, const ParentFrame& frame);

}  // namespace wl
