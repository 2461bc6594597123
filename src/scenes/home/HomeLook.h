#pragma once
#include "platform/core/Math.h"

// The backdrop the boot screen and the home screen share, so one flows into the other.
namespace wl {

class GameObject;

namespace home {

/// The meadow under a soft sky, with clouds drifting across.
void BuildMeadow(GameObject* canvas);
/// The big sheep of the title, bobbing gently, at `position`; returns it.
GameObject* BuildHero(GameObject* canvas, Vector2 position);

}  // namespace home
}  // namespace wl
