#pragma once

namespace wl {

/// Easing of a tween.
enum class Ease { Linear, OutQuad, InQuad, InOutQuad, OutBack, OutBounce };

/// Eased progress for linear progress `t` in 0 … 1. Exactly 0 at 0 and 1 at 1, so a tween lands
/// on its end value; OutBack overshoots 1 on the way.
float ApplyEase(Ease ease, float t);

}  // namespace wl
