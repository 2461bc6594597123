#pragma once
#include <array>

#include "battle/OpponentPolicy.h"

namespace wl {

/// One lane as the clever opponent reads it from its end of the field.
struct CleverLane {
    bool blocked = false;      // a sheep sits in the opponent's end zone: nothing can go there
    float threat = 0;          // the player's weight there, the more the nearer the opponent's end
    float playerMass = 0;      // the player's weight there
    float ownMass = 0;         // the opponent's weight there
    float heaviestPlayer = 0;  // the player's heaviest sheep there
    bool losing = false;       // the lane's contest: the player's pile is pushing
};
using CleverField = std::array<CleverLane, 5>;

/// What the clever opponent does with its ready sheep now.
struct CleverDecision {
    int lane = 0;       // 1 … 5; 0: every lane is blocked, or it holds
    bool hold = false;  // keeps a heavy sheep back to answer a heavy one
};

/// An opponent that plays the board: it defends the lane where the player's pile is nearest its
/// end, attacks lanes that are empty, weighs its ready sheep against what is coming, holds a heavy
/// sheep back to answer a heavy one, reacts after a human delay and mirrors the player only now
/// and then. Every random draw comes from the match's own stream, so a seed replays exactly.
class CleverPolicy final : public OpponentPolicy {
public:
    /// Shortest and longest reaction to a ready sheep, seconds.
    static constexpr float kShortestReaction = 0.2f, kLongestReaction = 1.f;
    /// How often a player's tap makes the next sheep follow it.
    static constexpr float kMirrorChance = 0.2f;
    /// The longest a heavy sheep is held back, seconds of play.
    static constexpr float kLongestHold = 1.5f;

    /// `sizeWeights`: the weights of sizes 1 … 5, to weigh the ready sheep against the field.
    explicit CleverPolicy(std::array<float, 5> sizeWeights);

    void Decide(EnemyManager& enemy) override;
    void OnReady(EnemyManager& enemy) override;

    /// The choice for a ready sheep of weight `mass` on `field` (`noise`: a small random
    /// preference per lane; `mayHold`: a heavy sheep may still be held back).
    static CleverDecision Choose(const CleverField& field, float mass, float heavyMass, bool mayHold,
                                 const std::array<float, 5>& noise);
    /// The current scene's field.
    static CleverField ReadField();

private:
    void WatchPlayer();
    /// How many of the player's sheep are on the field.
    static int PlayerSheepOnField();
    float ReadyMass(const EnemyManager& enemy) const;
    /// A human reaction time, drawn from the match's stream.
    float Reaction() const;
    /// Looks at the field `seconds` from now (or sooner, if a look is already due earlier).
    void LookIn(float seconds);
    /// Chooses the lane for the sheep and aims there (sent now if ready, else once it is).
    void Look(EnemyManager& enemy);

    std::array<float, 5> sizeWeights_;
    float clock_ = 0;      // seconds of play
    float lookAt_ = -1;    // when the next look at the field is due; -1 none
    float readyFor_ = 0;   // seconds of play the ready sheep has waited
    int planned_ = 0;      // the lane chosen for the sheep, 0 none
    int mirrorLane_ = 0;   // a player's tap the next sheep follows, 0 none
    int playerSheep_ = 0;  // the player's sheep on the field at the last frame
};

}  // namespace wl
