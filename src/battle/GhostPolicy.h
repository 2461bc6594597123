#pragma once
#include <memory>

#include "battle/GhostRecord.h"
#include "battle/OpponentPolicy.h"

namespace wl {

/// Plays a recorded player's match: each recorded send picks its lane at its time, as that
/// player's tap did, and the opponent's own slot sends there (at once when ready, else the moment
/// it is; a lane blocked at the opponent's end waits until it frees). After the last recorded
/// send the match goes on with the policy `after`.
class GhostPolicy final : public OpponentPolicy {
public:
    GhostPolicy(GhostRecord ghost, std::unique_ptr<OpponentPolicy> after);

    void Decide(EnemyManager& enemy) override;
    void OnReady(EnemyManager& enemy) override;
    bool FillsLikeThePlayer() const override { return true; }

    const GhostRecord& ghost() const { return ghost_; }

private:
    bool Finished() const { return next_ >= ghost_.sends.size() && waiting_ == 0; }

    GhostRecord ghost_;
    std::unique_ptr<OpponentPolicy> after_;
    double clock_ = 0;  // seconds of play
    size_t next_ = 0;   // the next recorded send
    int waiting_ = 0;   // a recorded lane still blocked at the opponent's end, 0 none
};

}  // namespace wl
