#pragma once
#include "platform/core/Engine.h"

namespace wl {

/// A collision shape on its object, solid or a trigger area. Sizes are in the object's canvas units.
/// An object with colliders but no Rigidbody2D is static (end zones, lane floors).
class Collider2D : public Component {
public:
    ~Collider2D() override;
    bool isTrigger = false;
    Vector2 offset{0, 0};
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    void* fixture_ = nullptr;  // b2Fixture*, owned by the physics system
};

/// A box; a zero size takes the object's rectangle.
class BoxCollider2D : public Collider2D {
    WL_COMPONENT(BoxCollider2D)
public:
    Vector2 size{0, 0};
};

/// A circle; a zero radius takes half the smaller side of the object's rectangle.
class CircleCollider2D : public Collider2D {
    WL_COMPONENT(CircleCollider2D)
public:
    float radius = 0;
};

}  // namespace wl
