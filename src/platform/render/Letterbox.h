#pragma once
#include "platform/core/RectTransform.h"

namespace wl {

/// Where the reference canvas (720 × 1280) sits in a window: scaled to fit, centred, with bars on
/// the spare sides. Window pixels have their origin top-left, y down.
struct Letterbox {
    float scale = 1;  // window pixels per canvas unit
    float left = 0;   // the canvas area's top-left corner in window pixels
    float top = 0;

    /// The largest centred fit of the canvas into a window of this size.
    static Letterbox Fit(int windowWidth, int windowHeight);
    /// This letterbox for a canvas drawn scaled by `canvasScale` about its centre, the centre
    /// moved to `centre` (canvas units): how the banners' free part is drawn.
    Letterbox Inset(float canvasScale, Vector2 centre) const;
    /// The canvas area in window pixels (x, y = top-left corner).
    Rect area() const;
    /// Canvas units (origin at the centre, y up) → window pixels.
    Vector2 CanvasToWindow(Vector2 canvas) const;
    /// Window pixels → screen pixels of the reference canvas (origin bottom-left, y up).
    Vector2 WindowToScreen(Vector2 window) const;
    bool Contains(Vector2 window) const;
};

}  // namespace wl
