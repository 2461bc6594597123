#pragma once
#include <vector>

#include "battle/GhostRecord.h"
#include "platform/core/Engine.h"

namespace wl {

/// Keeps the player's sends of an online-presented match as a ghost: the time (milliseconds of
/// play) and the lane of each new player sheep, at most 400. When the match ends in a win, the
/// ghost, with the result and the opponent's life, is written as the player's latest winning one.
class GhostRecorder final : public Component {
    WL_COMPONENT(GhostRecorder)
public:
    /// The ghost so far (complete once the match is decided).
    const GhostRecord& ghost() const { return ghost_; }
    /// The match was decided and its ghost handed on (written when won).
    bool finished() const { return finished_; }

    void Update() override;

private:
    void NoteNewSends();
    void Finish(const char* result);

    GhostRecord ghost_;
    std::vector<Ref<GameObject>> seen_;  // the player's sheep already noted
    double clock_ = 0;                   // seconds of play
    bool finished_ = false;
};

}  // namespace wl
