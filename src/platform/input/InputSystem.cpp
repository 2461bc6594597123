#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"

#include "platform/core/SafeArea.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UIHit.h"

namespace wl {

void InputSystem::QueuePointerDown(Vector2 screenPos) { queue_.push_back({Event::Down, screenPos, KeyCode::Escape}); }
void InputSystem::QueuePointerUp(Vector2 screenPos) { queue_.push_back({Event::Up, screenPos, KeyCode::Escape}); }
void InputSystem::QueuePointerMove(Vector2 screenPos) { queue_.push_back({Event::Move, screenPos, KeyCode::Escape}); }
void InputSystem::QueueScroll(Vector2 notches) { queue_.push_back({Event::Scroll, notches, KeyCode::Escape}); }
void InputSystem::QueueKeyDown(KeyCode key) { queue_.push_back({Event::KeyDown, position_, key}); }
void InputSystem::QueueKeyUp(KeyCode key) { queue_.push_back({Event::KeyUp, position_, key}); }
void InputSystem::QueueText(const std::string& utf8) {
    queue_.push_back({Event::Typed, position_, KeyCode::Escape, utf8});
}
void InputSystem::QueueEdit(EditKey key, bool extendSelection) {
    queue_.push_back({Event::Edited, position_, KeyCode::Escape, "", static_cast<int>(key), extendSelection});
}
void InputSystem::QueueComposition(const std::string& utf8, int cursor) {
    queue_.push_back({Event::Composed, position_, KeyCode::Escape, utf8, cursor});
}
bool InputSystem::textInputActive() const { return InputField::focused() != nullptr; }

// Every event queued since the last frame belongs to this one: a press and its release queued
// together both show (down and up true), and the click runs here, before any Update.
void InputSystem::SampleInput() {
    down_ = up_ = false;
    keysDown_.clear();
    keysUp_.clear();
    std::vector<Event> events;
    events.swap(queue_);  // a click handler may queue more; those wait for the next frame
    for (const Event& e : events) {
        switch (e.kind) {
            case Event::Down: Press(e.pos); break;
            case Event::Up: Release(e.pos); break;
            case Event::Move: Move(e.pos); break;
            case Event::Scroll: Scroll(e.pos); break;
            case Event::KeyDown:
                if (!RoutedToCover(e)) keysDown_.push_back(e.key);
                break;
            case Event::KeyUp:
                if (!RoutedToCover(e)) keysUp_.push_back(e.key);
                break;
            case Event::Typed:
                if (InputField* field = InputField::focused()) field->Type(e.text);
                break;
            case Event::Edited:
                if (InputField* field = InputField::focused()) field->Edit(static_cast<EditKey>(e.edit), e.extend);
                break;
            case Event::Composed:
                if (InputField* field = InputField::focused()) field->SetComposition(e.text, e.edit);
                break;
        }
    }
}

// The back key goes to what covers the screen first: the cover acts on the release (as the game
// does), and a press made over a cover stays the cover's even if the cover is gone by the release.
bool InputSystem::RoutedToCover(const Event& e) {
    if (e.key != KeyCode::Escape) return false;
    const CoverLayer& covers = Engine::Current().covers();
    if (e.kind == Event::KeyDown) {
        backPressedOverCover_ = covers.AnyUp();
        return backPressedOverCover_;
    }
    const bool pressedOverCover = std::exchange(backPressedOverCover_, false);
    return covers.TakeBack() || pressedOverCover;
}

void InputSystem::Press(Vector2 screenPos) {
    if (dragging_) Release(position_);  // a second press without a release first ends the drag
    down_ = held_ = true;
    position_ = pressPosition_ = screenPos;
    const Vector2 canvas = Camera::ScreenToCanvas(screenPos);
    Button* button = UIHit::ButtonAt(canvas);
    pressedButton_ = button;
    selected_ = button ? button->gameObject() : nullptr;
    // A press anywhere but on the focused field lets it go (a tap on it keeps it focused).
    if (InputField* field = InputField::focused(); field && (!button || button->gameObject() != field->gameObject()))
        field->DeactivateInputField();
    dragOwner_ = PointerEvents::HandlerAncestor<IDragHandler>(UIHit::TopMost(canvas));
    const PointerEventData data = EventData({0, 0}, dragOwner_.get());
    PointerEvents::Execute<IInitializePotentialDragHandler>(
        dragOwner_.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void InputSystem::Move(Vector2 screenPos) {
    const Vector2 delta = screenPos - position_;
    position_ = screenPos;
    if (!held_ || !dragOwner_) return;
    if (!dragging_) {
        const Vector2 moved = screenPos - pressPosition_;
        if (moved.x * moved.x + moved.y * moved.y < dragThreshold * dragThreshold) return;
        dragging_ = true;
        // The drag takes the press: the button under it does not click at the release.
        if (pressedButton_ && pressedButton_->gameObject() != dragOwner_.get()) pressedButton_.reset();
        const PointerEventData begin = EventData(delta, dragOwner_.get());
        PointerEvents::Execute<IBeginDragHandler>(dragOwner_.get(),
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
    }
    const PointerEventData data = EventData(delta, dragOwner_.get());
    PointerEvents::Execute<IDragHandler>(dragOwner_.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void InputSystem::Release(Vector2 screenPos) {
    if (dragging_ && !(screenPos == position_)) Move(screenPos);  // the last stretch of the drag
    up_ = true;
    held_ = false;
    position_ = screenPos;
    if (dragging_) {
        const PointerEventData data = EventData({0, 0}, dragOwner_.get());
        PointerEvents::Execute<IEndDragHandler>(dragOwner_.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    dragging_ = false;
    dragOwner_.reset();
    Button* pressed = pressedButton_.get();
    pressedButton_.reset();
    // ButtonAt only answers interactable buttons, so a button disabled mid-press does not click.
    if (pressed && UIHit::ButtonAt(Camera::ScreenToCanvas(screenPos)) == pressed) pressed->Click();
}

// The wheel goes to what is under the pointer, pressed or not.
void InputSystem::Scroll(Vector2 notches) {
    GameObject* owner =
        PointerEvents::HandlerAncestor<IScrollHandler>(UIHit::TopMost(Camera::ScreenToCanvas(position_)));
    PointerEventData data = EventData({0, 0}, owner);
    data.scrollDelta = notches;
    PointerEvents::Execute<IScrollHandler>(owner, [&](IScrollHandler& h) { h.OnScroll(data); });
}

PointerEventData InputSystem::EventData(Vector2 delta, const GameObject* receiver) const {
    PointerEventData data;
    data.position = position_;
    // In the receiver's own canvas, which banners may have fitted into the rest of the screen.
    const Vector2 canvas = Camera::ScreenToCanvas(position_);
    data.canvasPosition = receiver ? SafeArea::ViewOf(*receiver).Inverse(canvas) : canvas;
    data.pressPosition = pressPosition_;
    data.delta = delta;
    data.dragging = dragging_;
    return data;
}

bool InputSystem::keyDown(KeyCode k) const {
    return std::find(keysDown_.begin(), keysDown_.end(), k) != keysDown_.end();
}
bool InputSystem::keyUp(KeyCode k) const { return std::find(keysUp_.begin(), keysUp_.end(), k) != keysUp_.end(); }
GameObject* InputSystem::currentSelected() const { return selected_.get(); }
void InputSystem::SetSelected(GameObject* object) { selected_ = object; }

}  // namespace wl
