#pragma once
#include <cstdint>

#include "app/AutoplayStrategy.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace wl {

class Engine;
class InputSystem;

/// Plays the player's side of a match like a person: once a sheep is ready it taps, after a
/// short human delay, the lane that most needs help (opponent sheep close to the player's end,
/// a lane being lost), sometimes chooses a lane early while the sheep is still filling, and
/// declines the extra-life offer. Deterministic for a seed: it has its own random source. With a
/// yardstick strategy it taps that strategy's lanes on a fixed rhythm instead.
class AutoplayBot {
public:
    /// A yardstick taps once every this many seconds of play.
    static constexpr double kYardstickPeriod = 0.5;

    explicit AutoplayBot(uint32_t seed, AutoplayStrategy strategy = AutoplayStrategy::Bot);
    /// Queues this frame's pointer events, before the engine runs the frame.
    void BeforeFrame(Engine& engine, InputSystem& input);

private:
    /// Taps the canvas point: the press now, the release next frame.
    void Tap(InputSystem& input, Vector2 canvasPoint);
    /// The lane (1 … 5) to send to, or 0 when every lane is blocked at the player's end.
    int ChooseLane(Engine& engine);
    bool AnswerLifeOffer(Engine& engine, InputSystem& input);
    void PlayLanes(Engine& engine, InputSystem& input);
    void PlayYardstick(Engine& engine, InputSystem& input);

    AutoplayStrategy strategy_;
    long yardstickTaps_ = 0;
    double nextYardstickTap_ = -1;  // game time of the yardstick's next tap; -1: a new match

    RandomEngine random_;
    bool releasePending_ = false;
    Vector2 releaseAt_{0, 0};
    double readySince_ = -1;     // game time the current sheep was first seen ready
    float reactionDelay_ = 0;    // how long this person takes to react to a ready sheep
    bool earlyTapDone_ = false;  // a lane was already chosen early for the sheep filling now
    bool earlyTapPlanned_ = false;
    double nextLook_ = 0;  // the next time the bot looks at the offer popup
};

}  // namespace wl
