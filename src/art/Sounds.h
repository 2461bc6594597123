#pragma once
#include "platform/core/Sprite.h"

// The game's sounds: short clips synthesised the first time each is asked for, 22050 Hz mono,
// kept for the rest of the process (main thread only). Each clip is named after its function
// without "Clip", first letter lowercase ("sheepStart", "backgroundMusic").
namespace wl::art {

/// A little "baa" as a sheep sets off.
AudioClipRef ClipSheepStart();
/// Soft thud of two sheep meeting.
AudioClipRef ClipHit();
/// Sparkly arpeggio.
AudioClipRef ClipSuper();
/// Ding: the next sheep is ready.
AudioClipRef ClipSheepReady();
/// Hurt "bonk" when a side loses life.
AudioClipRef ClipLifeHunting();
/// Sad descending line of a lost match.
AudioClipRef ClipLoose();
/// Fanfare of a won match.
AudioClipRef ClipWin();
/// Button click.
AudioClipRef ClipClick();
/// Buzz of a refused action.
AudioClipRef ClipError();
/// Coins of a reward.
AudioClipRef ClipReward();
/// Chime of a milestone.
AudioClipRef ClipMilestone();
/// One tick per second; loops seamlessly.
AudioClipRef ClipCountDown();
/// "Found!" when matchmaking finds an opponent.
AudioClipRef ClipAfterMatch();
/// Gentle tune of about 8 seconds; loops seamlessly.
AudioClipRef ClipBackgroundMusic();

}  // namespace wl::art
