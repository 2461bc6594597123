#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Sprite.h"

namespace wl {

/// The matchmaking screen of the home scene (the search itself comes with the home screen).
class prepareMAnager : public Component {
    WL_COMPONENT(prepareMAnager)
public:
    /// The picture of the opponent found by the last matchmaking. The picture, not its widget,
    /// is what crosses into the match scene: the widget belongs to the home scene and is gone by
    /// the time the match reads it. Empty until a matchmaking has shown a candidate.
    static inline SpriteRef sDp;
};

}  // namespace wl
