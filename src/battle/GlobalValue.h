#pragma once
#include "platform/core/Engine.h"

namespace wl {

/// The sound switch of the whole game and the ten lane-full flags through which the sheep tell
/// both sides that a lane is blocked at one end.
class GlobalValue final : public Component {
    WL_COMPONENT(GlobalValue)
public:
    /// Sound switch of the whole game; true when the process starts, never stored.
    static inline bool isSound = true;

    // Lane 1 … 5 has a sheep inside the player's end zone.
    bool isfullw1 = false, isfullw2 = false, isfullw3 = false, isfullw4 = false, isfullw5 = false;
    // Lane 1 … 5 has a sheep inside the opponent's end zone.
    bool isfullb1 = false, isfullb2 = false, isfullb3 = false, isfullb4 = false, isfullb5 = false;

    /// The player-end (white) or opponent-end (black) flag of lane 1 … 5; nullptr for another lane.
    bool* PlayerEndFlag(int lane);
    bool* EnemyEndFlag(int lane);
};

}  // namespace wl
