#include <algorithm>

#include "platform/core/Debug.h"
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
    std::fill(std::begin(layerMasks), std::end(layerMasks), uint16_t{0xFFFF});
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

namespace {
bool IsLayer(int layer) { return layer >= 0 && layer < Physics2D::kLayerCount; }
}  // namespace

b2Filter PhysicsSystem::Impl::FilterFor(int layer) const {
    if (!IsLayer(layer)) layer = 0;
    b2Filter filter;
    filter.categoryBits = static_cast<uint16_t>(1u << layer);
    filter.maskBits = layerMasks[layer];
    return filter;
}

void PhysicsSystem::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!IsLayer(layer1) || !IsLayer(layer2)) {
        Debug::LogError("IgnoreLayerCollision: layers are 0 … 15, got " + std::to_string(layer1) + " and " +
                        std::to_string(layer2));
        return;
    }
    for (const auto& [self, other] : {std::pair{layer1, layer2}, std::pair{layer2, layer1}}) {
        const auto bit = static_cast<uint16_t>(1u << other);
        uint16_t& mask = impl_->layerMasks[self];
        mask = ignore ? static_cast<uint16_t>(mask & ~bit) : static_cast<uint16_t>(mask | bit);
    }
    // Colliders already in the world take the new filters; Box2D drops or finds their contacts.
    for (const auto& record : impl_->records)
        for (b2Fixture* f = record->body->GetFixtureList(); f; f = f->GetNext())
            f->SetFilterData(impl_->FilterFor(record->object->layer));
}

bool PhysicsSystem::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (!IsLayer(layer1) || !IsLayer(layer2)) return false;
    return (impl_->layerMasks[layer1] & (1u << layer2)) == 0;
}

int PhysicsSystem::bodyCount() const { return impl_->world.GetBodyCount(); }

const b2World& PhysicsSystem::world() const { return impl_->world; }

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

// Box2D times the phases of every step for b2World::GetProfile, which the game never reads, and
// its timer asks the system clock about a dozen times a step: a tenth of a match frame. These
// definitions take the place of the library's (the shared library calls its timer through its
// procedure linkage table, so the program's own definitions win; a static library's timer is
// then never linked), and the profile reads zero.
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.f; }
