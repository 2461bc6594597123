/*
 * Scrolls a content object inside a view by changing its anchored position. Drags, the wheel and
 * the glide after release each work out a wanted position, correct it with OffsetToStayInside
 * where the movement type asks for it, and store it through SetContentPosition. Bounds are
 * measured in the view's local space, as are the pointer positions of a drag. Update glides the
 * content while no drag is on, estimates the velocity during a drag so that the release can carry
 * it on, and tells the listeners when the position differs from the previous update.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/ui/RectMask2D.h"

namespace wl {

namespace {

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// How far elastic content follows a pull of `overStretch` past its edge: less and less, never
// more than the view's size.
float RubberDelta(float overStretch, float viewSize) {
    // With a view of 200, a pull of 100 gives about 43, and longer pulls approach 200 without
    // reaching it. The sign follows the pull.
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.f : 1.f);
}

// A critically damped spring toward `target` (the game-programming-gems smoothing): no
// overshoot, and `speed` carries over from frame to frame.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // This polynomial fraction approximates e^-x, the decay of the spring over the frame.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The step has reached or passed the target, so it lands exactly there and the speed becomes
    // 0.
    if ((target - current > 0) == (output > target)) {
        output = target;
        speed = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

// Content smaller than the view is treated as filling it, grown around its pivot, so it rests
// where its pivot puts it instead of being pushed to an edge.
Rect FillAtLeast(Rect content, const Rect& view, Vector2 pivot) {
    if (content.width < view.width) {
        // Content 60 wide in a view of 100 with pivot.x 0.5 has its left edge moved 20 to the
        // left; with pivot.x 0 that edge stays.
        content.x -= (view.width - content.width) * pivot.x;
        content.width = view.width;
    }
    if (content.height < view.height) {
        content.y -= (view.height - content.height) * pivot.y;
        content.height = view.height;
    }
    return content;
}

}  // namespace

GameObject* ScrollRect::ViewObject() const { return viewport ? viewport.get() : gameObject(); }

ScrollRect::Bounds ScrollRect::CurrentBounds() const {
    const GameObject* view = ViewObject();
    const GameObject* c = content.get();
    // Goes from content space to the canvas and back into view space, so sizes and offsets compare
    // directly with the view's own rectangle.
    const Affine2D toView = view->LocalToWorld().Inverse() * c->LocalToWorld();
    const Rect contentRect = BoundingBox(toView, c->LocalRect());
    const Rect viewRect = view->LocalRect();
    return {viewRect, FillAtLeast(contentRect, viewRect, c->rectTransform().pivot)};
}

Vector2 ScrollRect::OffsetToStayInside(const Bounds& b, Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float lo = Min(b.content, axis) + Axis(delta, axis);
        const float hi = lo + Size(b.content, axis);
        const float viewLo = Min(b.view, axis), viewHi = viewLo + Size(b.view, axis);
        // FillAtLeast made the content at least as large as the view, so a gap can open at only
        // one end. With a view of 0 to 100 and content of 0 to 300, a delta of 20 gives an offset
        // of -20.
        if (lo > viewLo)
            Axis(offset, axis) = viewLo - lo;
        else if (hi < viewHi)
            Axis(offset, axis) = viewHi - hi;
    }
    return offset;
}

Vector2 ScrollRect::LocalPointer(Vector2 canvasPos) const {
    return ViewObject()->LocalToWorld().Inverse().Apply(canvasPos);
}

void ScrollRect::SetContentPosition(Vector2 position) {
    Vector2& at = content->rectTransform().anchoredPosition;
    // An axis that does not scroll keeps its position, so callers may compute both.
    if (horizontal) at.x = position.x;
    if (vertical) at.y = position.y;
}

Vector2 ScrollRect::normalizedPosition() const {
    Vector2 result;
    if (!content) return result;
    const Bounds b = CurrentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Size(b.content, axis) - Size(b.view, axis);
        // 0 means the left or bottom edges meet, 1 the right or top ones. With content of 300
        // starting 50 before a view of 100, the result is 50 / 200 = 0.25. An axis with nothing
        // hidden stays at 0.
        if (hidden > 0) Axis(result, axis) = (Min(b.view, axis) - Min(b.content, axis)) / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content) return;
    const Bounds b = CurrentBounds();
    const float hidden = Size(b.content, axis) - Size(b.view, axis);
    // The inverse of normalizedPosition: 0.25 with 200 hidden puts the content's start 50 before
    // the view's. The value is not clamped, and the axis moves even if its scrolling is switched
    // off.
    const float wantedMin = Min(b.view, axis) - value * hidden;
    Axis(content->rectTransform().anchoredPosition, axis) += wantedMin - Min(b.content, axis);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { velocity = {0, 0}; }

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!content) return;
    // Both starting points are kept because OnDrag measures from them rather than adding up steps,
    // so pulling back retraces the same path even after the rubber band has slowed the content.
    pointerStart_ = LocalPointer(data.canvasPosition);
    contentStart_ = content->rectTransform().anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_ || !content) return;
    const Vector2 current = content->rectTransform().anchoredPosition;
    Vector2 position = contentStart_ + (LocalPointer(data.canvasPosition) - pointerStart_);
    const Bounds b = CurrentBounds();
    // The bounds describe the content where it is now, so the delta must be counted from the
    // current position, not from the drag's start.
    const Vector2 offset = OffsetToStayInside(b, position - current);
    position = position + offset;
    // The offset has put the content exactly on the edge; elastic movement lets part of the pull
    // back in. Pulled 100 past the lower edge of a 200 view, it ends about 43 past it.
    if (movementType == MovementType::Elastic)
        for (int axis = 0; axis < 2; ++axis)
            if (Axis(offset, axis) != 0) Axis(position, axis) -= RubberDelta(Axis(offset, axis), Size(b.view, axis));
    SetContentPosition(position);
}

// The velocity is kept, and the next Update starts the glide from it.
void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

// Toward the user moves a vertical list on and a horizontal one to the right.
void ScrollRect::OnScroll(const PointerEventData& data) {
    if (!content || scrollSensitivity == 0) return;
    // The stronger wheel axis wins, with y taking ties. The sign of x is flipped so that a notch
    // to the right acts like one toward the user.
    const float notches =
        std::abs(data.scrollDelta.y) >= std::abs(data.scrollDelta.x) ? data.scrollDelta.y : -data.scrollDelta.x;
    Vector2 delta;
    if (vertical) delta.y = -notches * scrollSensitivity;
    if (horizontal && !vertical) delta.x = notches * scrollSensitivity;
    const Vector2 current = content->rectTransform().anchoredPosition;
    Vector2 position = current + delta;
    // Elastic content is also held at the edge here; the wheel does not stretch it.
    if (movementType != MovementType::Unrestricted) position = position + OffsetToStayInside(CurrentBounds(), delta);
    StopMovement();
    SetContentPosition(position);
}

// Released content: an elastic axis out of bounds springs back; otherwise it glides on its
// velocity, which decays by `decelerationRate` per second.
void ScrollRect::Glide(float dt, Vector2 offset) {
    const Vector2 current = content->rectTransform().anchoredPosition;
    Vector2 position = current;
    for (int axis = 0; axis < 2; ++axis) {
        // A reference, so what the spring or the decay leaves in it is the starting speed of the
        // next frame.
        float& speed = Axis(velocity, axis);
        if (!(axis == 0 ? horizontal : vertical)) {
            speed = 0;
        } else if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
            Axis(position, axis) =
                SmoothDamp(Axis(position, axis), Axis(position, axis) + Axis(offset, axis), speed, elasticity, dt);
            if (std::abs(speed) < 1) speed = 0;
        } else if (inertia) {
            // Raising the rate to dt makes the decay independent of the frame rate: at a rate of
            // 0.25, half a second halves the speed however many frames it takes.
            speed *= std::pow(decelerationRate, dt);
            if (std::abs(speed) < 1) speed = 0;
            Axis(position, axis) += speed * dt;
        } else {
            speed = 0;
        }
    }
    // The content has not been moved yet, so its bounds still match `current`. Elastic content may
    // pass the edge here and is sprung back from the next update on.
    if (movementType == MovementType::Clamped)
        position = position + OffsetToStayInside(CurrentBounds(), position - current);
    SetContentPosition(position);
}

void ScrollRect::Update() {
    if (!content) return;
    const float dt = Time::unscaledDeltaTime();
    if (!dragging_) {
        const Vector2 offset = OffsetToStayInside(CurrentBounds(), {0, 0});
        if (offset.x != 0 || offset.y != 0 || velocity.x != 0 || velocity.y != 0) Glide(dt, offset);
    }
    const Vector2 position = content->rectTransform().anchoredPosition;
    // Each frame closes only part of the gap to the measured speed, 20% at a dt of 0.02, so one
    // uneven pointer step does not decide the fling. From 0.1 seconds on, the measured speed
    // replaces the old one.
    if (dragging_ && inertia && havePrevious_ && dt > 0)
        velocity = velocity + ((position - previousPosition_) * (1 / dt) - velocity) * Mathf::Clamp01(dt * 10);
    // Comparing positions also catches moves made outside the drag and glide code. The first
    // update has nothing to compare with and reports no move.
    const bool moved = havePrevious_ && !(position == previousPosition_);
    previousPosition_ = position;
    havePrevious_ = true;
    if (!moved) return;
    const Vector2 normalized = normalizedPosition();
    const auto listeners = onValueChanged;  // a listener may add or remove listeners
    for (const auto& listener : listeners) listener(normalized);
}

}  // namespace wl
