#pragma once
#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/physics/ParentFrame.h"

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
    // First what every step reads for every body (before it and after it), together, so that a
    // body costs the fewest cache lines.
    GameObject* object = nullptr;
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // set once the object's Rigidbody2D has joined; null: static
    ParentFrame* frame = nullptr;      // the frame `rect` was read in
    long frameVersion = -1;
    long frameGeneration = -1;        // of the frames, when `frame` and `isFrameAncestor` were taken
    b2Vec2 positionBeforeStep{0, 0};  // frozen coordinates go back to these after the step
    float angleBeforeStep = 0;
    // The last write-back changed nothing, from the body at `settledAt`: while the layout is as
    // read and the body is there again, unturned, another one would change nothing either.
    b2Vec2 settledAt{0, 0};
    bool settled = false;
    bool isFrameAncestor = false;  // moving this object moves the frame of other bodies
    // What `written` and `onCanvas` were last read from: the object's own rectangle in its
    // parent's frame.
    RectTransform rect;

    Pose written;       // the object's pose as physics last left it
    Affine2D onCanvas;  // the local → canvas transform `written` was taken from
    // Kept because they need trigonometry: the own turn and scale, and the pose's angle.
    bool turnKnown = false;
    Vector3 turnOf, scaleOf;  // the rectangle's angles and scale that `turnAndScale` was made from
    Affine2D turnAndScale;
    bool angleKnown = false;
    float angleOfA = 0, angleOfB = 0, angle = 0;  // angle = atan2(angleOfB, angleOfA)
};

}  // namespace wl
