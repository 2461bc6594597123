#pragma once
#include <array>

#include "battle/OpponentPolicy.h"

namespace wl {

/// One lane as the clever opponent reads it from its end of the field.
struct CleverLane {
    bool blocked = false;  // a sheep sits in the opponent's end zone: nothing can go there
    float threat = 0;      // the player's weight there, the more the nearer the opponent's end
    float playerMass = 0;  // the player's weight there
    float ownMass = 0;     // the opponent's weight there
    // The lane's contest as it will stand once every sheep walking there has joined the pile:
    // the bout's sums plus the weight of the sheep not yet in contact.
    float playerSum = 0;
    float ownSum = 0;
    bool playerEndHeld = false;  // a sheep stands in the player's end zone: the player cannot send there
};
using CleverField = std::array<CleverLane, 5>;

/// What the clever opponent does with its ready sheep now.
struct CleverDecision {
    int lane = 0;       // 1 … 5; 0: every lane is blocked, or it holds
    bool hold = false;  // keeps a heavy sheep back to answer a heavy one
};

/// An opponent that plays the board: it keeps the player's end of a lane shut while it holds it,
/// sends its sheep into the player's piles (first where it turns one, the nearer the opponent's
/// end the sooner, then where it evens one, then to top up a lead, then into a pile it cannot turn
/// yet), attacks an empty lane only when no contest is open, keeps a heavy sheep back for a pile
/// only a heavy one turns, reacts after a human delay and follows the player's newest sheep only
/// now and then. Every random draw comes from the match's own stream, so a
/// seed replays exactly.
class CleverPolicy final : public OpponentPolicy {
public:
    /// Shortest and longest reaction to a ready sheep, seconds.
    static constexpr float kShortestReaction = 0.2f, kLongestReaction = 1.f;
    /// Readiness at which the lane is chosen while the sheep still fills.
    static constexpr float kPlanAt = 0.8f;
    /// How often a look just follows the player's newest sheep into its lane.
    static constexpr float kMirrorChance = 0.15f;
    /// The longest a heavy sheep is held back, seconds of play.
    static constexpr float kLongestHold = 0.6f;

    /// `sizeWeights`: the weights of sizes 1 … 5, to weigh the ready sheep against the field.
    explicit CleverPolicy(std::array<float, 5> sizeWeights);

    void Decide(EnemyManager& enemy) override;
    void OnReady(EnemyManager& enemy) override;
    bool FillsLikeThePlayer() const override { return true; }

    /// The choice for a ready sheep of weight `mass` on `field` (`noise`: a small random
    /// preference per lane; `mayHold`: a sheep of `heavyMass` or more may still be held back when
    /// one of half that weight would do as well).
    static CleverDecision Choose(const CleverField& field, float mass, float heavyMass, bool mayHold,
                                 const std::array<float, 5>& noise);
    /// The current scene's field.
    static CleverField ReadField();

private:
    /// Notes the lane of each new player sheep on the field.
    void WatchPlayer();
    /// The player's sheep on the field, per lane.
    static std::array<int, 5> PlayerSheepPerLane();
    float ReadyMass(const EnemyManager& enemy) const;
    /// A human reaction time, drawn from the match's stream.
    float Reaction() const;
    /// Looks at the field `seconds` from now (or sooner, if a look is already due earlier).
    void LookIn(float seconds);
    /// Chooses the lane for the sheep and aims there (sent now if ready, else once it is).
    void Look(EnemyManager& enemy);

    std::array<float, 5> sizeWeights_;
    float clock_ = 0;                   // seconds of play
    float lookAt_ = -1;                 // when the next look at the field is due; -1 none
    float readyFor_ = 0;                // seconds of play the ready sheep has waited
    int planned_ = 0;                   // the lane chosen for the sheep, 0 none
    int lastSent_ = 0;                  // the lane of the player's newest sheep, 0 none yet
    std::array<int, 5> playerSheep_{};  // the player's sheep per lane at the last frame
};

}  // namespace wl
