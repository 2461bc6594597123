#pragma once
#include <vector>

#include "platform/core/Engine.h"

namespace wl {

/// What the event system tells a handler about the pointer. Positions are screen pixels of the
/// reference canvas (origin bottom-left), like Input::mousePosition.
struct PointerEventData {
    Vector2 position;        // where the pointer is now
    Vector2 canvasPosition;  // the same point in the receiver's canvas units (origin at the centre, y up)
    Vector2 pressPosition;   // where it went down
    Vector2 delta;           // moved since the previous event
    Vector2 scrollDelta;     // wheel notches: y > 0 away from the user, x > 0 to the right
    bool dragging = false;   // the press has become a drag
};

/// Told when a press lands on it, before any drag: a scroll view stops its fling here.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData& data) = 0;
};

/// Told once, when the pressed pointer has moved past the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

/// Told on every pointer move of a drag (the first one in the same frame as the begin).
/// The object that has one, found from the pressed object upward, owns the drag.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

/// Told once when the pointer of a drag is released.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

/// Told about the mouse wheel over it (from the object under the pointer upward).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

namespace PointerEvents {

/// The handlers of type `Handler` among the active, enabled components of `object`, in order.
template <class Handler>
std::vector<Handler*> HandlersOn(const GameObject* object) {
    std::vector<Handler*> found;
    if (!object || !object->activeInHierarchy()) return found;
    for (const auto& c : object->components())
        if (auto* handler = dynamic_cast<Handler*>(c.get()); handler && c->enabled()) found.push_back(handler);
    return found;
}

/// `from` or its nearest ancestor that has a `Handler`, or nullptr.
template <class Handler>
GameObject* HandlerAncestor(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        if (!HandlersOn<Handler>(o).empty()) return o;
    return nullptr;
}

/// Calls `send(handler)` on every `Handler` of `object`. The list is taken first, so a handler
/// may switch another off without upsetting the walk (it still hears this one event).
template <class Handler, class Send>
void Execute(const GameObject* object, Send send) {
    for (Handler* handler : HandlersOn<Handler>(object)) send(*handler);
}

}  // namespace PointerEvents

}  // namespace wl
