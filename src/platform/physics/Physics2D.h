#pragma once
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

namespace wl {

class Collider2D;
class Rigidbody2D;

/// The result of a ray cast: the collider hit, or none.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{0, 0};
    explicit operator bool() const { return collider != nullptr; }
};

/// World units per canvas unit is 1/100.
constexpr float kCanvasUnitsPerWorldUnit = 100.0f;

/// The 2D physics world on Box2D. Add it to the engine; Rigidbody2D and Collider2D components
/// register with it. Contacts are collected during a step and dispatched after it.
class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    void FixedStep(float dt) override;
    void ObjectDestroyed(GameObject* object) override;

    /// Gravity in world units per second squared.
    void SetGravity(Vector2 g);
    /// The collider at a world point (world units), trigger areas included; when several overlap,
    /// the one whose object comes last in drawing order (the top-most) wins.
    Collider2D* OverlapPoint(Vector2 worldPoint) const;
    /// Number of bodies in the world (for benchmarks and tests).
    int bodyCount() const;

    struct Impl;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    void BodyChanged(Rigidbody2D* body, bool enabled);
    void ColliderChanged(Collider2D* collider, bool enabled);
    std::unique_ptr<Impl> impl_;
};

/// Unity-flavoured queries on the current engine's physics world.
namespace Physics2D {
/// A ray cast; with a zero direction it is the point query of OverlapPoint.
RaycastHit2D Raycast(Vector2 origin, Vector2 direction);
Collider2D* OverlapPoint(Vector2 worldPoint);
}  // namespace Physics2D

}  // namespace wl
