#include "platform/physics/ColliderShape.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace wl {

namespace {

// Unity's default 2D material: some grip between sheep, no bounce.
constexpr float kFriction = 0.4f;

// Maps the object's local canvas space into the body frame (world units).
struct BodyFrame {
    Affine2D localToWorld;
    float cosAngle, sinAngle;

    b2Vec2 Point(Vector2 local) const {
        const Vector2 w = localToWorld.ApplyVector(local);
        return {(cosAngle * w.x + sinAngle * w.y) / kCanvasUnitsPerWorldUnit,
                (-sinAngle * w.x + cosAngle * w.y) / kCanvasUnitsPerWorldUnit};
    }
    Vector2 Scale() const {
        return {std::hypot(localToWorld.a, localToWorld.b), std::hypot(localToWorld.c, localToWorld.d)};
    }
};

bool Usable(float extent) { return std::isfinite(extent) && extent > 0; }

// A zero size takes the object's rectangle (where it lies); a given size is centred on the pivot.
bool MakeBox(const BoxCollider2D& box, const BodyFrame& frame, b2PolygonShape& shape) {
    const Rect rect = box.gameObject()->LocalRect();
    const bool fromRect = box.size.x == 0 && box.size.y == 0;
    const Vector2 size = fromRect ? Vector2{rect.width, rect.height} : box.size;
    const Vector2 centre = (fromRect ? rect.center() : Vector2{0, 0}) + box.offset;
    const Vector2 scale = frame.Scale();
    const float hx = size.x * scale.x / 2 / kCanvasUnitsPerWorldUnit;
    const float hy = size.y * scale.y / 2 / kCanvasUnitsPerWorldUnit;
    if (!Usable(hx) || !Usable(hy)) return false;
    shape.SetAsBox(hx, hy, frame.Point(centre), 0);
    return true;
}

// A zero radius takes half the smaller side of the object's rectangle, around its centre.
bool MakeCircle(const CircleCollider2D& circle, const BodyFrame& frame, b2CircleShape& shape) {
    const Rect rect = circle.gameObject()->LocalRect();
    const bool fromRect = circle.radius == 0;
    const float radius = fromRect ? std::min(rect.width, rect.height) / 2 : circle.radius;
    const Vector2 centre = (fromRect ? rect.center() : Vector2{0, 0}) + circle.offset;
    const Vector2 scale = frame.Scale();
    shape.m_radius = radius * std::max(scale.x, scale.y) / kCanvasUnitsPerWorldUnit;
    shape.m_p = frame.Point(centre);
    return Usable(shape.m_radius);
}

}  // namespace

b2Fixture* CreateColliderFixture(b2Body& body, Collider2D& collider, const Affine2D& localToWorld, float bodyAngle,
                                 const b2Filter& filter) {
    const BodyFrame frame{localToWorld, std::cos(bodyAngle), std::sin(bodyAngle)};
    b2PolygonShape box;
    b2CircleShape circle;
    const b2Shape* shape = nullptr;
    if (const auto* b = dynamic_cast<const BoxCollider2D*>(&collider); b && MakeBox(*b, frame, box)) shape = &box;
    if (const auto* c = dynamic_cast<const CircleCollider2D*>(&collider); c && MakeCircle(*c, frame, circle))
        shape = &circle;
    if (!shape) {
        Debug::LogError(std::string(collider.TypeName()) + " on '" + collider.name() +
                        "' has no usable size; it takes no part in physics until enabled again");
        return nullptr;
    }
    b2FixtureDef def;
    def.shape = shape;
    def.density = 1;  // only shapes the inertia: the mass is always the Rigidbody2D's own
    def.friction = kFriction;
    def.isSensor = collider.isTrigger;
    def.filter = filter;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    return body.CreateFixture(&def);
}

}  // namespace wl
