#pragma once
#include <string>
#include <vector>

#include "platform/core/Sprite.h"

// The game's pictures, painted in code the first time each is asked for and kept for the rest
// of the process (main thread only). A picture's name is what the game reads back from it.
namespace wl::art {

/// The sheep skins, in store order.
const std::vector<std::string>& SheepSkins();

/// A sheep of `skin` ("bear" … "white") and size 1 … 5, named with the size digit. The player's
/// sheep faces up, the opponent's faces down. Throws std::invalid_argument on another skin or size.
SpriteRef SheepSprite(const std::string& skin, int size, bool enemy);
/// A translucent ghost of the player's sheep for the placement hint, named with the size digit.
SpriteRef SheepHintSprite(const std::string& skin, int size);

/// Preview slot tile.
SpriteRef SlotFrame();
/// Disc shown with a radial fill while the next sheep gets ready.
SpriteRef SlotFill();
/// Bright ring that replaces the fill once the sheep is ready.
SpriteRef SlotReadyGlow();
/// Small "ready" check badge.
SpriteRef SlotReadyMarker();

/// The meadow behind the lanes, portrait.
SpriteRef FieldBackground();
/// One lane's path, a vertical strip.
SpriteRef LaneFloor();
/// A lane's end zone: blue-ish at the player's end, red-ish at the opponent's.
SpriteRef EndZone(bool enemySide);
/// The chevron badge at a lane end, pointing the way that side's sheep walk.
SpriteRef LaneMarker(bool enemySide);

/// Life bar trough.
SpriteRef LifeBarBack();
/// Life bar filling: the player's green, the opponent's red.
SpriteRef LifeBarFill(bool enemySide);
/// Red glow behind a life bar in danger.
SpriteRef LifeBarWarning();
/// Star spark of the hit burst.
SpriteRef HitSpark();
/// Pointing hand of the tutorial.
SpriteRef Hand();
/// Little golden crown worn by sheep.
SpriteRef Golden();
/// Dust puff.
SpriteRef Cloud();
/// Star burst behind the praise text.
SpriteRef NiceBurst();
/// Pill holding two numbers side by side.
SpriteRef ComparisonBack();
/// Crossed-out wifi symbol.
SpriteRef NoNetIcon();
/// Plain white rounded panel, meant to be tinted.
SpriteRef PanelBack();
/// Rounded button, light so that a tint gives its colour.
SpriteRef ButtonBack();
/// Round button, light so that a tint gives its colour.
SpriteRef RoundButton();
// Icons are white glyphs with a dark rim, readable on any button and tintable.
/// Two bars.
SpriteRef IconPause();
/// Speaker with sound waves.
SpriteRef IconSoundOn();
/// Speaker with a cross.
SpriteRef IconSoundOff();
/// House.
SpriteRef IconHome();
/// Clockwise arrow.
SpriteRef IconRestart();
/// Triangle.
SpriteRef IconPlay();
/// Red heart (an extra life).
SpriteRef IconHeart();
/// Film camera (watch an ad).
SpriteRef IconVideo();
/// Padlock (a locked store item).
SpriteRef IconLock();
/// Tick (the chosen store item).
SpriteRef IconCheck();
/// Exclamation mark (something can be done now).
SpriteRef IconAlert();
/// Arrow pointing right (next page; mirrored for the previous one).
SpriteRef IconArrow();
/// Page dot of a paged view: the current page's is larger and bright, named "pageDotOn" / "pageDotOff".
SpriteRef PageDot(bool current);
/// Gold cup.
SpriteRef Trophy();
/// Banner ribbon: gold for a win, grey-violet for a loss.
SpriteRef Ribbon(bool win);

/// Emoji 0 … 5 ("emoji0" …): sad, crying, laughing, angry, tongue out, heart eyes.
/// Throws std::out_of_range on another index.
SpriteRef Emoji(int index);

/// Default avatar of the player, named "defaultPlayer".
SpriteRef AvatarDefaultPlayer();
/// Default avatar of the opponent, named "defaultEnemy".
SpriteRef AvatarDefaultEnemy();
/// The avatar of a signed-in desktop account, a look of its own for each display name (not cached).
SpriteRef AccountAvatar(const std::string& displayName);
/// The 100 candidate opponents; each picture's name is the opponent's display name (letters,
/// digits and underscores, unique, the same in every run).
const std::vector<SpriteRef>& CandidateAvatars();

/// A 4x4 white picture for plain tinted rectangles.
SpriteRef SolidWhite();

}  // namespace wl::art
