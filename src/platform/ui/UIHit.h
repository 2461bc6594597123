#pragma once
#include "platform/core/Math.h"

namespace wl {

class Button;
class GameObject;

/// Pointer hit-testing of the UI on the screen's canvas (canvas units, origin at the centre), through
/// the fit of the layout canvas into the part the banners leave free (SafeArea).
namespace UIHit {
/// The top-most active object under the point that catches the pointer: a button with an enabled
/// graphic (interactable or not: it still covers what lies below), or an enabled raycast-target
/// graphic. The persistent scene lies on top of the active one. Fadeable groups that do not block
/// raycasts hide their subtree. While something covers the screen (see Covering), only the top
/// cover's own objects are looked at.
GameObject* TopMost(Vector2 canvasPoint);
/// The button on the top-most catcher or its nearest ancestor, if that button is interactable.
Button* ButtonAt(Vector2 canvasPoint);
}  // namespace UIHit

}  // namespace wl
