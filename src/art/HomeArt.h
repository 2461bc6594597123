#pragma once
#include "platform/core/Sprite.h"

// Pictures of the home screen and its popups, painted on first use like every other picture.
// Icons are white glyphs with a dark rim, readable on any tinted button and tintable themselves.
namespace wl::art {

/// Cog wheel.
SpriteRef IconSettings();
/// Question mark.
SpriteRef IconHelp();
/// Shopping bag.
SpriteRef IconStore();
/// Head and shoulders.
SpriteRef IconProfile();
/// Three linked dots.
SpriteRef IconShare();
/// Five-pointed star.
SpriteRef IconStar();
/// Shield with a tick.
SpriteRef IconPrivacy();
/// Two heads side by side.
SpriteRef IconPlayers();
/// Podium of three steps.
SpriteRef IconLeaderboard();
/// A cross.
SpriteRef IconClose();
/// The "G" of the Google button, in its colours.
SpriteRef IconGoogle();
/// The "f" of the Facebook button.
SpriteRef IconFacebook();
/// A ring with a bright head and a fading tail: turns as a spinner.
SpriteRef SpinnerRing();
/// A pole with a waving pennant.
SpriteRef FlagPole();
/// A soft white cloud for the sky of the home screen.
SpriteRef SkyCloud();

}  // namespace wl::art
