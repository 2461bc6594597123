#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SameBits.h"

namespace wl {

namespace {

constexpr float kDegreesPerRadian = 180.0f / 3.14159265f;

float AngleOf(const Affine2D& m) { return std::atan2(m.b, m.a); }

// The velocity with its frozen components zeroed.
b2Vec2 Unfrozen(RigidbodyConstraints2D c, b2Vec2 v) {
    if (HasFlag(c, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasFlag(c, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    return v;
}

// The mass the game set, with the inertia the shapes give at that mass.
void ApplyMass(b2Body& body, float mass) {
    body.ResetMassData();
    b2MassData shapes;
    body.GetMassData(&shapes);
    // ResetMassData never leaves a dynamic body massless, so the ratio is defined.
    const b2MassData data{mass, shapes.center, shapes.I / shapes.mass * mass};
    body.SetMassData(&data);
}

}  // namespace

Pose PoseOf(const GameObject& object) {
    const Affine2D m = object.LocalToWorld();
    return {{m.tx, m.ty}, AngleOf(m)};
}

void PhysicsSystem::Impl::JoinPending() {
    for (const Ref<Component>& ref : joining) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;  // gone or switched off again before the step
        if (auto* rigidbody = dynamic_cast<Rigidbody2D*>(c))
            Join(*rigidbody);
        else if (auto* collider = dynamic_cast<Collider2D*>(c))
            Join(*collider);
    }
    joining.clear();
}

void PhysicsSystem::Impl::JoinBeforeQuery() {
    if (!world.IsLocked()) JoinPending();
}

void PhysicsSystem::Impl::Join(Rigidbody2D& rigidbody) {
    BodyRecord& record = RecordFor(*rigidbody.gameObject());
    if (record.body->GetType() != b2_dynamicBody) record.body->SetType(b2_dynamicBody);
    record.rigidbody = &rigidbody;
    rigidbody.body_ = record.body;
    record.body->SetEnabled(true);
}

void PhysicsSystem::Impl::Join(Collider2D& collider) {
    if (collider.fixture_) return;
    BodyRecord& record = RecordFor(*collider.gameObject());
    // Built in the frame the body will have once SyncToBodies has followed the object.
    const Affine2D localToWorld = record.object->LocalToWorld();
    collider.fixture_ = CreateColliderFixture(*record.body, collider, localToWorld, AngleOf(localToWorld),
                                              FilterFor(record.object->layer));
}

BodyRecord& PhysicsSystem::Impl::RecordFor(GameObject& object) {
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const std::unique_ptr<BodyRecord>& r) { return r->object == &object; });
    if (found != records.end()) return **found;
    const Pose pose = PoseOf(object);
    const bool dynamic = object.GetComponent<Rigidbody2D>() != nullptr;
    b2BodyDef def;
    def.type = dynamic ? b2_dynamicBody : b2_staticBody;
    def.enabled = !dynamic;  // a dynamic body waits for its Rigidbody2D to join
    def.position = ToWorld(pose.position);
    def.angle = pose.angle;
    auto record = std::make_unique<BodyRecord>();
    record->object = &object;
    record->body = world.CreateBody(&def);
    record->written = pose;  // the first step before the body moves compares against it
    records.push_back(std::move(record));
    return *records.back();
}

// Inline: it runs for every moving body every step.
inline void PhysicsSystem::Impl::ApplyRigidbody(BodyRecord& record) {
    const Rigidbody2D& rigidbody = *record.rigidbody;
    b2Body& body = *record.body;
    const bool fixedRotation = HasFlag(rigidbody.constraints(), RigidbodyConstraints2D::FreezeRotation);
    if (body.IsFixedRotation() != fixedRotation) body.SetFixedRotation(fixedRotation);
    // Box2D recomputes the mass from the shapes whenever fixtures or the rotation flag change.
    if (body.GetMass() != rigidbody.mass()) ApplyMass(body, rigidbody.mass());
    body.SetGravityScale(rigidbody.gravityScale);
    body.SetLinearVelocity(Unfrozen(rigidbody.constraints(), {rigidbody.velocity_.x, rigidbody.velocity_.y}));
    record.positionBeforeStep = body.GetPosition();
    record.angleBeforeStep = body.GetAngle();
}

void PhysicsSystem::Impl::SyncToBodies() {
    JoinPending();
    frames.NewPass();
    for (const auto& record : records) {
        if (!record->body->IsEnabled()) continue;
        // Most bodies (the lanes, the end zones, sheep only physics moved) are laid out as when last
        // read; only the others pay for reading their pose.
        ParentFrame& frame = FrameOf(*record);
        if (!LaidOutAsRead(*record, frame)) Follow(*record, frame);
        if (record->rigidbody) ApplyRigidbody(*record);
    }
}

void PhysicsSystem::Impl::Remember(BodyRecord& record, ParentFrame& frame) {
    record.rect = record.object->rectTransform();
    record.frame = &frame;
    record.frameVersion = frame.version;
    if (record.frameGeneration != frames.generation()) {
        record.frameGeneration = frames.generation();
        record.isFrameAncestor = frames.IsFrameAncestor(record.object);
    }
}

Affine2D PhysicsSystem::Impl::OnCanvas(BodyRecord& record, const ParentFrame& frame) {
    const RectTransform& rect = record.object->rectTransform();
    if (!record.turnKnown || !SameBits(rect.localEulerAngles, record.turnOf) ||
        !SameBits(rect.localScale, record.scaleOf)) {
        record.turnAndScale = GameObject::TurnAndScale(rect);
        record.turnOf = rect.localEulerAngles;
        record.scaleOf = rect.localScale;
        record.turnKnown = true;
    }
    return PlaceOnCanvas(rect, record.turnAndScale, frame);
}

Pose PhysicsSystem::Impl::PoseOn(BodyRecord& record, const Affine2D& onCanvas) {
    if (!record.angleKnown || !SameBits(onCanvas.a, record.angleOfA) || !SameBits(onCanvas.b, record.angleOfB)) {
        record.angle = AngleOf(onCanvas);
        record.angleOfA = onCanvas.a;
        record.angleOfB = onCanvas.b;
        record.angleKnown = true;
    }
    return {{onCanvas.tx, onCanvas.ty}, record.angle};
}

void PhysicsSystem::Impl::Follow(BodyRecord& record, ParentFrame& frame) {
    record.settled = false;  // read anew: the last write-back's inputs are gone
    record.onCanvas = OnCanvas(record, frame);
    const Pose pose = PoseOn(record, record.onCanvas);
    if (pose != record.written) {  // game code or a parent moved it: teleport
        record.body->SetTransform(ToWorld(pose.position), pose.angle);
        record.written = pose;
    }
    Remember(record, frame);
}

void PhysicsSystem::Impl::WriteBack() {
    for (const auto& record : records)
        if (record->rigidbody && record->body->IsEnabled()) WriteBack(*record);
}

void PhysicsSystem::Impl::WriteBack(BodyRecord& record) {
    Rigidbody2D& rigidbody = *record.rigidbody;
    b2Body& body = *record.body;
    const RigidbodyConstraints2D c = rigidbody.constraints();
    const bool freezeX = HasFlag(c, RigidbodyConstraints2D::FreezePositionX);
    const bool freezeY = HasFlag(c, RigidbodyConstraints2D::FreezePositionY);
    b2Vec2 position = body.GetPosition();
    if (freezeX || freezeY) {  // contacts may still have pushed along a frozen axis
        if (freezeX) position.x = record.positionBeforeStep.x;
        if (freezeY) position.y = record.positionBeforeStep.y;
        body.SetTransform(position, body.GetAngle());
        body.SetLinearVelocity(Unfrozen(c, body.GetLinearVelocity()));
    }
    const b2Vec2 v = body.GetLinearVelocity();
    rigidbody.velocity_ = {v.x, v.y};

    ParentFrame& frame = FrameOf(record);
    // Only the step ran since SyncToBodies left this rectangle as read (Box2D's callbacks only
    // collect reports, and a write-back changes its own object alone), so only the frame can have
    // changed since: when an ancestor that is itself a body moved in this pass.
    const bool asRead = InFrameAsRead(record, frame);
    const float turn = body.GetAngle() - record.angleBeforeStep;
    // The same inputs as the last write-back, which changed nothing: this one would not either.
    const bool settled = record.settled && asRead && !freezeX && !freezeY && turn == 0 &&
                         SameBits(position.x, record.settledAt.x) && SameBits(position.y, record.settledAt.y);
    if (!settled) MoveObject(record, frame, asRead, position, turn, freezeX, freezeY);
    if (record.isFrameAncestor) frames.NewPass();  // the frames below it moved with it
}

void PhysicsSystem::Impl::MoveObject(BodyRecord& record, ParentFrame& frame, bool asRead, b2Vec2 position, float turn,
                                     bool freezeX, bool freezeY) {
    Vector2 target = ToCanvas(position);
    if (freezeX) target.x = record.written.position.x;  // exactly where it was, no rounding drift
    if (freezeY) target.y = record.written.position.y;
    // GameObject::SetWorldPosition, with the parent's part of the layout read once for all its bodies.
    RectTransform& rect = record.object->rectTransform();
    // Nothing but the step ran since the layout was read before it, unless an ancestor that is a
    // body moved in this pass: then the transform read then still holds, to the last bit.
    const Affine2D before = asRead ? record.onCanvas : OnCanvas(record, frame);
    const Vector2 current = before.Apply({0, 0});
    const Vector2 from = rect.anchoredPosition;
    const float turnedFrom = rect.localEulerAngles.z;
    rect.anchoredPosition = rect.anchoredPosition + frame.worldToParent.ApplyVector(target - current);
    if (turn != 0) rect.localEulerAngles.z += turn * kDegreesPerRadian;
    // Only the position and the turn were written: a body that stood still leaves its rectangle as
    // it was and the transform kept for it holds; one that only moved keeps its turn and scale.
    const bool moved = !SameBits(rect.anchoredPosition, from);
    const bool turned = !SameBits(rect.localEulerAngles.z, turnedFrom);
    if (!asRead || turned)
        record.onCanvas = OnCanvas(record, frame);
    else if (moved)
        record.onCanvas = MoveOnCanvas(rect, record.onCanvas, frame);
    record.written = PoseOn(record, record.onCanvas);
    Remember(record, frame);
    record.settled = asRead && !moved && !turned && !freezeX && !freezeY;
    record.settledAt = position;
}

}  // namespace wl
