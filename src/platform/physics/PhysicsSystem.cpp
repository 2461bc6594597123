#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/Rigidbody2D.h"

namespace wl {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
}  // namespace

PhysicsSystem::Impl::Impl() : world(b2Vec2(0, -9.81f)) {
    world.SetContactListener(&contacts);
    // A sleeping body keeps stale contacts when it is teleported; a match has too few bodies for
    // sleep to pay for that.
    world.SetAllowSleeping(false);
}

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::FixedStep(float dt) {
    impl_->SyncToBodies();
    impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
    impl_->WriteBack();
    impl_->contacts.Dispatch();
}

void PhysicsSystem::ObjectDestroyed(GameObject* object) {
    // Whatever Box2D reports while deleting the bodies is skipped at dispatch: the objects are gone.
    std::erase_if(impl_->records, [&](const std::unique_ptr<BodyRecord>& r) {
        if (r->object != object && !r->object->IsChildOf(object)) return false;
        Impl::Unlink(*r);
        impl_->world.DestroyBody(r->body);
        return true;
    });
    impl_->frames.Forget(object);
}

void PhysicsSystem::SetGravity(Vector2 g) { impl_->world.SetGravity({g.x, g.y}); }

int PhysicsSystem::bodyCount() const { return impl_->world.GetBodyCount(); }

// Joining waits for the next step (or query), so that builders can size and place the object first.
void PhysicsSystem::BodyChanged(Rigidbody2D* body, bool enabled) {
    if (enabled)
        impl_->joining.emplace_back(body);
    else if (body->body_)
        static_cast<b2Body*>(body->body_)->SetEnabled(false);
}

void PhysicsSystem::ColliderChanged(Collider2D* collider, bool enabled) {
    if (enabled) {
        impl_->joining.emplace_back(collider);
        return;
    }
    if (auto* fixture = static_cast<b2Fixture*>(collider->fixture_)) {
        fixture->GetBody()->DestroyFixture(fixture);  // its contacts end and are reported
        collider->fixture_ = nullptr;
    }
}

void PhysicsSystem::Impl::Unlink(BodyRecord& record) {
    for (b2Fixture* f = record.body->GetFixtureList(); f; f = f->GetNext()) ColliderOf(f)->fixture_ = nullptr;
    if (record.rigidbody) record.rigidbody->body_ = nullptr;
}

}  // namespace wl
