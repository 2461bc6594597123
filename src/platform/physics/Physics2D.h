#pragma once
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"

class b2World;

namespace wl {

class Collider2D;
class Rigidbody2D;

/// The result of a ray cast: the collider hit, or none.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{0, 0};
    explicit operator bool() const { return collider != nullptr; }
};

/// Canvas units per world unit: Box2D works in world units, the layout in canvas units.
constexpr float kCanvasUnitsPerWorldUnit = 100.0f;

/// The 2D physics world on Box2D. Add it to the engine before making bodies; Rigidbody2D and
/// Collider2D components register with it when enabled and get their Box2D body at the next step,
/// or at the next query if that comes first. Contacts are collected during a step and dispatched
/// after it. Gravity starts at (0, -9.81).
class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    /// The current engine's physics system, or null when there is no engine or it has none.
    static PhysicsSystem* Current();
    void FixedStep(float dt) override;
    void ObjectDestroyed(GameObject* object) override;

    /// Gravity in world units per second squared.
    void SetGravity(Vector2 g);
    /// The collider at a world point (world units), trigger areas included; when several overlap,
    /// the one whose object comes last in drawing order (the top-most) wins. Colliders enabled
    /// since the last step are found too: their bodies are made first.
    Collider2D* OverlapPoint(Vector2 worldPoint);
    /// Every collider at a world point, trigger areas included, the top-most first.
    std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint);
    /// The nearest collider along a ray from `origin` (world units), trigger areas included, those
    /// enabled since the last step too. The ray runs far in `direction` whatever its length; a zero
    /// direction is the point query above.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction);
    /// Number of bodies in the world (for benchmarks and tests).
    int bodyCount() const;
    /// The Box2D world itself, for benchmarks that step a copy of it bare.
    const b2World& world() const;
    /// Whether colliders on the two layers (0 … 15) touch; all do at first. Ignored pairs raise no
    /// contacts at all, which saves the work on areas that only queries use. Queries still find them.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    struct Impl;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    void BodyChanged(Rigidbody2D* body, bool enabled);
    void ColliderChanged(Collider2D* collider, bool enabled);
    std::unique_ptr<Impl> impl_;
};

/// Unity-flavoured queries on the current engine's physics world (nothing found without one).
namespace Physics2D {
/// A ray cast; with a zero direction it is the point query of OverlapPoint.
RaycastHit2D Raycast(Vector2 origin, Vector2 direction);
/// The top-most collider at a world point, or null.
Collider2D* OverlapPoint(Vector2 worldPoint);
/// Every collider at a world point, the top-most first (none without a physics world).
std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint);
/// Layers 0 … 15 whose colliders never touch each other (see PhysicsSystem).
void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
/// The number of physics layers.
inline constexpr int kLayerCount = 16;
}  // namespace Physics2D

}  // namespace wl
