#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Sprite.h"

namespace wl {

/// Holds the player's name and avatar and the opponent's identity; in the match scene it fills
/// the two profile headers.
class infoGetter : public Component {
    WL_COMPONENT(infoGetter)
public:
    /// The match mode: false = online-presented, true = guest.
    static inline bool isGuest = false;
    /// The current opponent's name and avatar.
    static inline std::string enemyName;
    static inline SpriteRef StaticEnemySprite;
};

}  // namespace wl
