#pragma once
#include <cmath>

#include "platform/core/Engine.h"

namespace wl {

/// Which parts of a body's motion the simulation may not change.
enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = FreezePositionX | FreezePositionY,
    FreezeAll = FreezePosition | FreezeRotation,
};
inline RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

/// A dynamic 2D body on its object. Positions follow the object's layout rectangle (canvas units);
/// velocities are in world units per second (1 world unit = 100 canvas units).
class Rigidbody2D final : public Component {
    WL_COMPONENT(Rigidbody2D)
public:
    ~Rigidbody2D() override;
    /// The body's mass (a sheep's weight). Kept exactly as set, whatever the collider shapes.
    float mass() const { return mass_; }
    void set_mass(float mass);
    Vector2 velocity() const { return velocity_; }
    /// Inline: every sheep sets its velocity every frame. A value that is not finite is refused (logged).
    void set_velocity(Vector2 v) {
        if (std::isfinite(v.x) && std::isfinite(v.y))
            velocity_ = v;  // the body takes it before the next step, as it does every step
        else
            RefuseVelocity(v);
    }
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void set_constraints(RigidbodyConstraints2D c) { constraints_ = c; }
    /// Gravity multiplier; the match has no gravity but the sample scene lets a body fall.
    float gravityScale = 1;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    void RefuseVelocity(Vector2 v) const;
    float mass_ = 1;
    Vector2 velocity_{0, 0};  // what the game asked for; the simulation reports back after each step
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    void* body_ = nullptr;  // b2Body*, owned by the physics system
};

}  // namespace wl
