#pragma once
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace wl {

class Button;
class GameObject;
enum class EditKey;

/// Keys the game reads. Escape is also what Backspace and Android's back key give.
enum class KeyCode { Escape, F9, F11 };

/// Samples the pointer and keys once per frame and runs the UI event system (selection on press,
/// click on release over the same button, drags and the wheel). The window shell and the script
/// runner feed it.
///
/// Drags: a press finds its drag owner, the pressed object or its nearest ancestor with an
/// IDragHandler. Once the pointer has moved `dragThreshold` pixels from the press, the owner hears
/// begin drag and then drag on every move, and end drag at the release; a drag cancels the click
/// of the pressed button, so swiping a list of buttons presses none of them.
class InputSystem : public EngineSystem {
public:
    /// How far (reference screen pixels) a press must move before it becomes a drag.
    float dragThreshold = 10;

    void SampleInput() override;

    // Raw events, in screen pixels of the reference canvas (720 × 1280, origin bottom-left).
    void QueuePointerDown(Vector2 screenPos);
    void QueuePointerUp(Vector2 screenPos);
    void QueuePointerMove(Vector2 screenPos);
    /// Mouse wheel notches at the pointer: y > 0 away from the user, x > 0 to the right.
    void QueueScroll(Vector2 notches);
    void QueueKeyDown(KeyCode key);
    void QueueKeyUp(KeyCode key);
    /// Typed text (UTF-8) and editing keys for the focused input field.
    void QueueText(const std::string& utf8);
    void QueueEdit(EditKey key, bool extendSelection = false);
    /// Text an input method is composing for the focused field, with its cursor (bytes into it);
    /// empty ends the composition.
    void QueueComposition(const std::string& utf8, int cursor);
    /// Whether an input field takes typing now (the window then sends keys to it).
    bool textInputActive() const;

    // This frame's state.
    bool pointerDown() const { return down_; }
    bool pointerUp() const { return up_; }
    bool pointerHeld() const { return held_; }
    /// The press has moved past the drag threshold over something that takes drags.
    bool dragging() const { return dragging_; }
    Vector2 pointerPosition() const { return position_; }
    bool keyDown(KeyCode k) const;
    bool keyUp(KeyCode k) const;
    /// The event system's current selection: the button of the last press, until a press lands
    /// on anything else (or the button is destroyed).
    GameObject* currentSelected() const;
    void SetSelected(GameObject* object);

    /// One raw event as queued for the next frame.
    struct Event {
        enum Kind { Down, Up, Move, Scroll, KeyDown, KeyUp, Typed, Edited, Composed } kind;
        Vector2 pos;
        KeyCode key;
        std::string text = {};
        int edit = 0;  // the editing key; for a composition, its cursor
        bool extend = false;
    };
    /// What the next frame will sample: a replay records it before the frame runs, and plays the
    /// recorded events in place of the window's.
    const std::vector<Event>& queued() const { return queue_; }
    void ReplaceQueued(std::vector<Event> events) { queue_ = std::move(events); }

private:
    void Press(Vector2 screenPos);
    void Release(Vector2 screenPos);
    void Move(Vector2 screenPos);
    void Scroll(Vector2 notches);
    PointerEventData EventData(Vector2 delta, const GameObject* receiver) const;
    bool RoutedToCover(const Event& e);

    std::vector<Event> queue_;
    bool down_ = false, up_ = false, held_ = false;
    Vector2 position_{360, 640};
    std::vector<KeyCode> keysDown_, keysUp_;
    Ref<GameObject> selected_;
    Ref<Button> pressedButton_;
    Ref<GameObject> dragOwner_;  // where this press's drag goes, if it becomes one
    Vector2 pressPosition_;
    bool dragging_ = false;
    bool backPressedOverCover_ = false;
};

/// Unity-flavoured reads of this frame's input on the current engine.
namespace Input {
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
bool GetMouseButton(int button);
/// Screen pixels of the reference canvas, origin bottom-left.
Vector3 mousePosition();
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
}  // namespace Input

namespace EventSystem {
/// The selected UI element of this frame, or nullptr.
GameObject* currentSelectedGameObject();
}  // namespace EventSystem

/// The reference canvas in screen pixels; the window letterboxes it.
constexpr Vector2 kReferenceCanvasSize{720, 1280};

/// The main camera: screen pixels (reference canvas, origin bottom-left) → world units.
/// The layout canvas's centre is the world origin; 1 world unit = 100 canvas units = 100 pixels
/// while no banner takes a strip of the screen (SafeArea fits the layout canvas into the rest).
class Camera {
public:
    static Camera* main();
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// Canvas units (origin at the centre) ↔ screen pixels of the reference canvas.
    static Vector2 CanvasToScreen(Vector2 canvas);
    static Vector2 ScreenToCanvas(Vector2 screen);
};

}  // namespace wl
