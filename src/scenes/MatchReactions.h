#pragma once
#include "platform/anim/Animator.h"

namespace wl {

class Graphic;

// Visible reactions the designers attach to the match's animator triggers and idle animations.
namespace reactions {

using Reaction = Animator::TriggerReaction;

/// Flashes `flash` up to `peakAlpha`, then fades it out over `seconds`.
Reaction Flash(Graphic& flash, float peakAlpha, float seconds);
/// Swells `target` by `amount` of its size and lets it settle back.
Reaction Pop(GameObject& target, float amount);
/// Shakes `target` sideways for a moment.
Reaction Shake(GameObject& target);
/// Tints `graphic` with `tint`, keeping its opacity.
Reaction Tint(Graphic& graphic, Color tint);
/// Slides the animator's own object to anchored position `to`.
Reaction SlideTo(Vector2 to, float seconds);
/// Runs `first`, then `second`.
Reaction Both(Reaction first, Reaction second);

/// While `animator` is enabled, `graphic` pulses between opacities `low` and `high`.
void Pulse(Animator& animator, Graphic& graphic, float low, float high, float period);
/// While `animator` is enabled, `target` breathes in scale by `amount`.
void Breathe(Animator& animator, GameObject& target, float amount, float period);

}  // namespace reactions
}  // namespace wl
