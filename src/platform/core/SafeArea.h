#pragma once
#include <optional>
#include <string>

#include "platform/core/GameObject.h"

namespace wl {

/// The part of the canvas that banners leave free, as phones keep a game clear of a banner or a
/// notch. A banner takes a strip at the top or bottom edge; the game's layout canvas (720 × 1280)
/// is drawn scaled to fit what is left, centred, and taps are read back through the same fit.
/// Layout, physics and the scene tree never change: only where the canvas lands on the screen.
/// Objects marked `onWholeCanvas` (the banners and what lies behind them) and their subtrees keep
/// the whole canvas. Main thread only.
namespace SafeArea {

enum class Edge { Top, Bottom };

/// A strip of the canvas taken by a banner: its edge and its height in canvas units.
struct Strip {
    Edge edge = Edge::Bottom;
    float height = 0;
    bool operator==(const Strip&) const = default;
};

/// Where the layout canvas lands: scaled by `scale` about its centre, the centre moved to `centre`
/// (canvas units of the screen).
struct View {
    float scale = 1;
    Vector2 centre{0, 0};
    bool identity() const { return scale == 1 && centre == Vector2{0, 0}; }
    Vector2 Apply(Vector2 layout) const { return identity() ? layout : layout * scale + centre; }
    Vector2 Inverse(Vector2 screen) const { return identity() ? screen : (screen - centre) * (1 / scale); }
};

/// Sets the strip `owner` takes; nullopt frees it. Objects following the banner move at once.
void SetStrip(const std::string& owner, std::optional<Strip> strip);
/// The free part of the canvas (canvas units, origin at the centre).
Rect FreeRect();
/// The fit of the layout canvas into the free part.
View Current();
/// The view that `object` is drawn and tapped through: the whole canvas for objects marked
/// `onWholeCanvas` and their subtrees, the fit otherwise.
View ViewOf(const GameObject& object);
/// A point of `object`'s own rectangle (local space) on the screen, in canvas units.
Vector2 OnScreen(const GameObject& object, Vector2 local);
/// The centre of `object`'s rectangle on the screen: where a finger taps it.
Vector2 ScreenCentre(const GameObject& object);

/// Keeps `object` (drawn on the whole canvas) on the strip of the banner placed last: full
/// width, the strip's height, at its edge, mirrored at the top so its inner side faces the game.
/// Until a banner takes a strip it stays where its scene put it.
void FollowBanner(GameObject* object);

void ResetForTests();

}  // namespace SafeArea

}  // namespace wl
