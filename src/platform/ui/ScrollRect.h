#pragma once
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/PointerEvents.h"

namespace wl {

/// A scroll view: its content (a child of the viewport) follows the dragged pointer inside the
/// viewport (the own rectangle when no viewport is set), horizontally, vertically or both.
/// Released, the content keeps its velocity and slows down (inertia), and beyond its bounds it
/// either springs back (elastic: it can be pulled past the edge, harder the further it goes) or
/// stops at the edge (clamped). The wheel scrolls it too. The object needs a raycast-target
/// graphic to catch presses between the content's buttons; pair it with a RectMask2D on the
/// viewport so that what is scrolled away is clipped.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    WL_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<GameObject> content;
    Ref<GameObject> viewport;  // null: the own object
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// How long (seconds) an elastic content takes to spring back, roughly.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of the velocity left after one second of gliding.
    float decelerationRate = 0.135f;
    /// Canvas units a wheel notch scrolls.
    float scrollSensitivity = 40;
    /// Canvas units per second, in the viewport's space.
    Vector2 velocity;
    /// Called with the normalized position whenever the content has moved.
    std::vector<std::function<void(Vector2)>> onValueChanged;

    bool dragging() const { return dragging_; }
    /// Stops gliding and springing at once.
    void StopMovement() { velocity = {0, 0}; }
    /// 0 … 1 per axis: 0 shows the content's left / bottom edge, 1 its right / top edge.
    Vector2 normalizedPosition() const;
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;
    void Update() override;

private:
    /// Viewport and content rectangles in the viewport's space.
    struct Bounds {
        Rect view;
        Rect content;
    };
    GameObject* ViewObject() const;
    Bounds CurrentBounds() const;
    /// What moving the content by `delta` would need added to keep it inside the view.
    Vector2 OffsetToStayInside(const Bounds& bounds, Vector2 delta) const;
    Vector2 LocalPointer(Vector2 canvasPos) const;
    /// Moves the content, on the enabled axes only.
    void SetContentPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    void Glide(float dt, Vector2 offset);

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
    bool havePrevious_ = false;
};

}  // namespace wl
