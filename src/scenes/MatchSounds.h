#pragma once
#include "platform/core/Sprite.h"

namespace wl {

/// The clips of the match, one distinct sound for each thing that happens.
struct MatchClips {
    AudioClipRef start;        // a sheep enters its lane
    AudioClipRef hit;          // a sheep's first bump
    AudioClipRef super;        // the praise popup
    AudioClipRef sheepReady;   // the next sheep is full
    AudioClipRef lifeHunting;  // a side loses life
    AudioClipRef loose;        // the match is lost
    AudioClipRef win;          // the match is won
};

/// The match's clips (made once per process).
const MatchClips& GetMatchClips();

}  // namespace wl
