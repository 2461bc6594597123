/*
 * Hands out one shared set of match sounds, built on first use.
 */
#include "scenes/MatchSounds.h"

#include "art/Sounds.h"

namespace wl {

const MatchClips& GetMatchClips() {
    // Filled by position, so the order must follow MatchClips.
    static const MatchClips clips{art::ClipSheepStart(),  art::ClipHit(),   art::ClipSuper(), art::ClipSheepReady(),
                                  art::ClipLifeHunting(), art::ClipLoose(), art::ClipWin()};
    return clips;
}

}  // namespace wl
