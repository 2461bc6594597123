#pragma once
#include <box2d/box2d.h>

#include "platform/core/RectTransform.h"

namespace wl {

class Collider2D;

/// Builds the fixture of `collider` on `body`, whose frame is the object's pivot turned by
/// `bodyAngle`; `localToWorld` is the object's layout transform and `filter` says which layers it touches. Returns null
/// (logged) when the collider has no usable size.
b2Fixture* CreateColliderFixture(b2Body& body, Collider2D& collider, const Affine2D& localToWorld, float bodyAngle,
                                 const b2Filter& filter);

/// The collider a fixture was made for.
inline Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

}  // namespace wl
