#include "platform/physics/Physics2D.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsImpl.h"

namespace wl {

namespace {

// Unity casts without an end; a thousand world units reaches far past any canvas.
constexpr float kRayLength = 1000.0f;

// Drawing order as a comparable key: the active scene before the persistent one, then the
// sibling indices from the root down, then the collider's place among the object's components.
std::vector<int> DrawOrderKey(const Collider2D& collider) {
    const GameObject* object = collider.gameObject();
    const auto& components = object->components();
    const auto own = std::find_if(components.begin(), components.end(),
                                  [&](const std::unique_ptr<Component>& c) { return c.get() == &collider; });
    std::vector<int> key{static_cast<int>(own - components.begin())};
    for (const GameObject* o = object; o; o = o->parent()) key.push_back(o->GetSiblingIndex());
    key.push_back(object->scene() == Engine::Current().persistentScene() ? 1 : 0);
    std::reverse(key.begin(), key.end());
    return key;
}

// Gathers every fixture that contains the point. Inactive objects have none: their colliders'
// OnDisable removed them.
class PointQuery final : public b2QueryCallback {
public:
    explicit PointQuery(b2Vec2 point) : point_(point) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->TestPoint(point_)) hits.push_back(ColliderOf(fixture));
        return true;
    }
    std::vector<Collider2D*> hits;

private:
    b2Vec2 point_;
};

// Keeps the nearest fixture along the ray.
class ClosestRay final : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
        hit.collider = ColliderOf(fixture);
        hit.point = {point.x, point.y};
        return fraction;  // only nearer hits from now on
    }
    RaycastHit2D hit;
};

// Every collider whose fixture contains the point, in no particular order.
std::vector<Collider2D*> CollidersAt(PhysicsSystem::Impl& impl, Vector2 worldPoint) {
    impl.JoinBeforeQuery();
    const b2Vec2 p(worldPoint.x, worldPoint.y);
    PointQuery query(p);
    b2AABB box;
    box.lowerBound = p;
    box.upperBound = p;
    impl.world.QueryAABB(&query, box);
    return std::move(query.hits);
}

}  // namespace

Collider2D* PhysicsSystem::OverlapPoint(Vector2 worldPoint) {
    const std::vector<Collider2D*> hits = CollidersAt(*impl_, worldPoint);
    if (hits.empty()) return nullptr;
    return *std::max_element(hits.begin(), hits.end(), [](const Collider2D* a, const Collider2D* b) {
        return DrawOrderKey(*a) < DrawOrderKey(*b);
    });
}

std::vector<Collider2D*> PhysicsSystem::OverlapPointAll(Vector2 worldPoint) {
    std::vector<std::pair<std::vector<int>, Collider2D*>> keyed;
    for (Collider2D* hit : CollidersAt(*impl_, worldPoint)) keyed.emplace_back(DrawOrderKey(*hit), hit);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Collider2D*> hits;
    hits.reserve(keyed.size());
    for (const auto& entry : keyed) hits.push_back(entry.second);
    return hits;
}

RaycastHit2D PhysicsSystem::Raycast(Vector2 origin, Vector2 direction) {
    const float length = std::hypot(direction.x, direction.y);
    if (length == 0) return {OverlapPoint(origin), origin};
    impl_->JoinBeforeQuery();
    const b2Vec2 from(origin.x, origin.y);
    const b2Vec2 to = from + (kRayLength / length) * b2Vec2(direction.x, direction.y);
    ClosestRay ray;
    impl_->world.RayCast(&ray, from, to);
    return ray.hit;
}

namespace Physics2D {

RaycastHit2D Raycast(Vector2 origin, Vector2 direction) {
    PhysicsSystem* physics = PhysicsSystem::Current();
    return physics ? physics->Raycast(origin, direction) : RaycastHit2D{};
}

Collider2D* OverlapPoint(Vector2 worldPoint) {
    PhysicsSystem* physics = PhysicsSystem::Current();
    return physics ? physics->OverlapPoint(worldPoint) : nullptr;
}

std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint) {
    PhysicsSystem* physics = PhysicsSystem::Current();
    return physics ? physics->OverlapPointAll(worldPoint) : std::vector<Collider2D*>{};
}

void IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsSystem* physics = PhysicsSystem::Current()) physics->IgnoreLayerCollision(layer1, layer2, ignore);
}

}  // namespace Physics2D

}  // namespace wl
