#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace wl {

namespace {
// With no engine or no input system there is no input: every read is false or none.
const InputSystem* CurrentInput() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<InputSystem>() : nullptr;
}

// The game's raw pointer reads see nothing while something covers the screen: the press is the
// cover's, whose buttons take it through the event system.
const InputSystem* UncoveredPointer() {
    const InputSystem* in = CurrentInput();
    return in && !Engine::Current().covers().AnyUp() ? in : nullptr;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    const InputSystem* in = UncoveredPointer();
    return button == 0 && in && in->pointerDown();
}

bool Input::GetMouseButtonUp(int button) {
    const InputSystem* in = UncoveredPointer();
    return button == 0 && in && in->pointerUp();
}

bool Input::GetMouseButton(int button) {
    const InputSystem* in = UncoveredPointer();
    return button == 0 && in && in->pointerHeld();
}

Vector3 Input::mousePosition() {
    const InputSystem* in = CurrentInput();
    const Vector2 p = in ? in->pointerPosition() : Vector2{kReferenceCanvasSize.x / 2, kReferenceCanvasSize.y / 2};
    return {p.x, p.y, 0};
}

bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* in = CurrentInput();
    return in && in->keyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    const InputSystem* in = CurrentInput();
    return in && in->keyUp(key);
}

GameObject* EventSystem::currentSelectedGameObject() {
    const InputSystem* in = CurrentInput();
    return in ? in->currentSelected() : nullptr;
}

}  // namespace wl
