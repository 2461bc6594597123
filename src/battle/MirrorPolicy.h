#pragma once
#include "battle/OpponentPolicy.h"

namespace wl {

/// The classic opponent: a ready sheep goes into the lane the player tapped last, at that tap,
/// or on becoming ready after such a tap; without one it waits 1 to 4 s and picks a random lane.
class MirrorPolicy final : public OpponentPolicy {
public:
    void Decide(EnemyManager& enemy) override;
    void OnReady(EnemyManager& enemy) override;
};

}  // namespace wl
