#pragma once
#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/physics/LayoutChain.h"

namespace wl {

class Rigidbody2D;

/// Where an object stands on the canvas: its pivot (canvas units) and its turn (radians).
struct Pose {
    Vector2 position{0, 0};
    float angle = 0;
    bool operator==(const Pose&) const = default;
};

/// The pose of `object` read from its layout rectangle.
Pose PoseOf(const GameObject& object);

/// The one Box2D body of an object that has colliders or a Rigidbody2D.
struct BodyRecord {
    GameObject* object = nullptr;
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // set once the object's Rigidbody2D has joined; null: static
    Pose written;                      // the object's pose as physics last left it
    LayoutChain layout;                // the layout `written` was last checked against
    b2Vec2 positionBeforeStep{0, 0};   // frozen coordinates go back to these after the step
    float angleBeforeStep = 0;
};

}  // namespace wl
