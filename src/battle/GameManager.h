#pragma once
#include "platform/core/Engine.h"

namespace wl {

/// Resets the match state when the match scene starts and starts the match on the first press
/// on a lane. Holds the process-wide match state.
class GameManager final : public Component {
    WL_COMPONENT(GameManager)
public:
    enum class State : int32_t { NotStarted = 0, Pause = 1, Playing = 2, Win = 3, Loose = 4 };

    /// The match state of the whole process.
    static inline State mystate = State::NotStarted;
    static const char* StateName(State s);
    /// The match has its result (`Win` or `Loose`): nothing but a new match scene changes that.
    static bool IsDecided() { return mystate == State::Win || mystate == State::Loose; }

    /// The tutorial hand shown at the start; removed at the first press on a lane.
    Ref<GameObject> handAnim;

    void Start() override;
    void Update() override;
};

/// The lane hit test: turns the pointer's screen position into a lane value (the horizontal
/// anchored position of the lane, −232 … 236). Applies only while no UI element is selected.
/// Looks through everything under the pointer, top-most first, for a lane floor or a battling
/// sheep, so a sheep still walking out of its end zone never hides its lane. Returns false when
/// nothing lane-like is under the pointer.
bool LaneHitTest(float& laneValue);

}  // namespace wl
