#include "platform/physics/Collider2D.h"

#include "platform/physics/Physics2D.h"

namespace wl {

Collider2D::~Collider2D() = default;  // the physics system deletes the fixture in ObjectDestroyed

void Collider2D::OnEnable() {
    if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->ColliderChanged(this, true);
}

void Collider2D::OnDisable() {
    if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->ColliderChanged(this, false);
}

}  // namespace wl
