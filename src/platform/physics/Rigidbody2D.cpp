/*
 * Checks the values the game gives a body and tells the current physics system, if there is one,
 * when the component is enabled or disabled; a refused mass or velocity is logged and the old
 * value stays.
 */
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/physics/Physics2D.h"

namespace wl {

Rigidbody2D::~Rigidbody2D() = default;  // the physics system deletes the body in ObjectDestroyed

void Rigidbody2D::set_mass(float mass) {
    // NaN would slip past mass <= 0, since every ordered comparison with it is false, so
    // finiteness is tested as well.
    if (!std::isfinite(mass) || mass <= 0) {
        Debug::LogError("Rigidbody2D on '" + name() + "': mass must be a positive number, got " + FloatToText(mass) +
                        "; it stays " + FloatToText(mass_));
        return;
    }
    mass_ = mass;  // the body takes it before the next step
}

void Rigidbody2D::RefuseVelocity(Vector2 v) const {
    Debug::LogError("Rigidbody2D on '" + name() + "': velocity must be finite, got (" + FloatToText(v.x) + ", " +
                    FloatToText(v.y) + "); it is left as it was");
}

void Rigidbody2D::OnEnable() {
    if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->BodyChanged(this, true);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->BodyChanged(this, false);
}

}  // namespace wl
