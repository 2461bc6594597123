#pragma once
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/physics/BodyRecord.h"
#include "platform/physics/ContactEvents.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/SameBits.h"

namespace wl {

class Component;

/// World units from canvas units and back.
inline b2Vec2 ToWorld(Vector2 canvas) {
    return {canvas.x / kCanvasUnitsPerWorldUnit, canvas.y / kCanvasUnitsPerWorldUnit};
}
inline Vector2 ToCanvas(b2Vec2 world) {
    return {world.x * kCanvasUnitsPerWorldUnit, world.y * kCanvasUnitsPerWorldUnit};
}

/// The Box2D world and the bookkeeping that ties its bodies to scene objects.
struct PhysicsSystem::Impl {
    Impl();

    ContactEvents contacts;
    b2World world;
    std::vector<std::unique_ptr<BodyRecord>> records;  // in the order the bodies were made
    std::vector<Ref<Component>> joining;               // enabled since the last step, in that order
    ParentFrames frames;                               // the layout the bodies' parents share
    uint16_t layerMasks[Physics2D::kLayerCount];       // bit j of entry i: layers i and j touch

    /// The contact filter of a collider on `layer` (out of range: the default layer).
    b2Filter FilterFor(int layer) const;

    // --- before the step (BodySync.cpp) -----------------------------------------------------
    /// Makes the bodies and fixtures of components that became enabled, in the order they did.
    void JoinPending();
    /// JoinPending for a query, so that what was enabled this frame can already be hit (a tap in
    /// the first frame of a scene). Never inside a step: Box2D forbids new bodies while it runs.
    void JoinBeforeQuery();
    void Join(Rigidbody2D& rigidbody);
    void Join(Collider2D& collider);
    BodyRecord& RecordFor(GameObject& object);
    /// Follows objects that game code moved and hands the game's settings to the bodies.
    void SyncToBodies();
    /// The up-to-date frame of the record's parent: the one it was last laid out in while no frame
    /// has been added, read anew or dropped since, else looked up. Inline, as the two tests below:
    /// they run for every body twice a step.
    ParentFrame& FrameOf(const BodyRecord& record) {
        const GameObject* parent = record.object->parent();
        // Frames live on the heap until dropped, and dropping one changes the generation.
        if (record.frame && record.frameGeneration == frames.generation() && record.frame->parent == parent)
            return frames.Checked(*record.frame);
        return frames.For(parent);
    }
    /// Whether `frame` is the one the record's pose was read in, and unchanged since.
    bool InFrameAsRead(const BodyRecord& record, const ParentFrame& frame) const {
        return record.frame == &frame && record.frameVersion == frame.version &&
               record.frameGeneration == frames.generation();
    }
    /// Whether the object is laid out as when `record` last read it (its pose is still `written`).
    bool LaidOutAsRead(const BodyRecord& record, const ParentFrame& frame) const {
        return InFrameAsRead(record, frame) && SameBits(record.rect, record.object->rectTransform());
    }
    /// Teleports the body to its object's pose when that is no longer the one it has.
    void Follow(BodyRecord& record, ParentFrame& frame);
    static void ApplyRigidbody(BodyRecord& record);

    // --- after the step (BodySync.cpp) ------------------------------------------------------
    /// Moves the objects of dynamic bodies to where the simulation put them.
    void WriteBack();
    void WriteBack(BodyRecord& record);
    /// Moves the object of `record` to the body at `position`, turned by `turn` in the step.
    void MoveObject(BodyRecord& record, ParentFrame& frame, bool asRead, b2Vec2 position, float turn, bool freezeX,
                    bool freezeY);

    // --- layout (BodySync.cpp) --------------------------------------------------------------
    /// The object's local → canvas transform, exactly as GameObject::LocalToWorld gives it.
    static Affine2D OnCanvas(BodyRecord& record, const ParentFrame& frame);
    static Pose PoseOn(BodyRecord& record, const Affine2D& onCanvas);
    /// Notes the layout the record's pose was read from.
    void Remember(BodyRecord& record, ParentFrame& frame);

    /// Clears the components' links to the body before it is deleted.
    static void Unlink(BodyRecord& record);
};

}  // namespace wl
