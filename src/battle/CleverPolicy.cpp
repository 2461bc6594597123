#include "battle/CleverPolicy.h"

#include <cmath>

#include "battle/BattleManager.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "battle/LaneSheep.h"
#include "battle/Lanes.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace wl {

namespace {

using State = GameManager::State;

// Scores of the lanes; the lane with the highest gets the sheep.
constexpr float kLosingBonus = 8;        // the player's pile is pushing there
constexpr float kOwnWeightShare = 0.6f;  // own weight already in a lane eases its threat
constexpr float kEmptyAttack = 1;        // an empty lane: the sheep walks to the player's end
constexpr float kOwnLaneAttack = 0;      // a lane holding only own sheep: push on
constexpr float kSafeMargin = 12;        // own weight this much above the player's: the lane holds
constexpr float kUrgent = 20;            // a threat that must be met now, whatever is held
constexpr float kNoise = 3;
constexpr float kHopeless = 3;   // a pile this many times the ready sheep (and the margin) ahead
constexpr float kPlanAt = 0.8f;  // readiness at which the lane is chosen
constexpr float kHoldLook = 0.25f;

float ScoreOf(const CleverLane& lane, float mass) {
    if (lane.playerMass <= 0) return lane.ownMass > 0 ? kOwnLaneAttack : kEmptyAttack;
    if (lane.ownMass >= lane.playerMass + kSafeMargin) return kOwnLaneAttack;
    float score = lane.threat - kOwnWeightShare * lane.ownMass + (lane.losing ? kLosingBonus : 0);
    // A pile far heavier than what this sheep adds is not stopped by it; only a near one is worth it.
    if (lane.playerMass - lane.ownMass > kHopeless * mass + kSafeMargin && lane.threat < kUrgent) score *= 0.5f;
    return score;
}

}  // namespace

CleverPolicy::CleverPolicy(std::array<float, 5> sizeWeights) : sizeWeights_(sizeWeights) {}

CleverDecision CleverPolicy::Choose(const CleverField& field, float mass, float heavyMass, bool mayHold,
                                    const std::array<float, 5>& noise) {
    int best = 0, heaviest = 0;
    float bestScore = 0, urgent = 0;
    for (int lane = 1; lane <= 5; ++lane) {
        const CleverLane& reading = field[static_cast<size_t>(lane - 1)];
        if (reading.blocked) continue;
        const float score = ScoreOf(reading, mass) + noise[static_cast<size_t>(lane - 1)];
        urgent = std::max(urgent, reading.threat);
        if (best == 0 || score > bestScore) best = lane, bestScore = score;
        if (reading.heaviestPlayer >= heavyMass &&
            (heaviest == 0 || reading.heaviestPlayer > field[static_cast<size_t>(heaviest - 1)].heaviestPlayer))
            heaviest = lane;
    }
    if (mass < heavyMass) return {best, false};
    if (heaviest != 0) return {heaviest, false};  // a heavy one answers a heavy one
    if (mayHold && urgent < kUrgent) return {0, true};
    return {best, false};
}

CleverField CleverPolicy::ReadField() {
    CleverField field;
    for (int lane = 1; lane <= 5; ++lane) {
        CleverLane& reading = field[static_cast<size_t>(lane - 1)];
        reading.blocked = EnemyManager::OpponentEndFull(lane);
        GameObject* laneObject = LaneObject(lane);
        GameObject* container = laneObject ? laneObject->GetChild(1) : nullptr;
        if (!container) {
            reading.blocked = true;
            continue;
        }
        ForEachLaneSheep(*container, [&reading](const LaneSheep& sheep) {
            if (sheep.opponent) {
                reading.ownMass += sheep.mass;
                return;
            }
            reading.playerMass += sheep.mass;
            reading.threat += sheep.mass * (2 - ClosenessToPlayerEnd(sheep.y));
            reading.heaviestPlayer = std::max(reading.heaviestPlayer, sheep.mass);
        });
        if (const auto* contest = container->GetComponent<BattleManager>())
            reading.losing = contest->whiteSheepWeight > contest->blackSheepWeight;
    }
    return field;
}

void CleverPolicy::OnReady(EnemyManager& enemy) {
    // A lane chosen while filling gets the sheep at once, unless it got blocked meanwhile.
    if (enemy.isHited && planned_ != 0 && !EnemyManager::OpponentEndFull(planned_)) return enemy.CreatorUpdate();
    enemy.isHited = false;
    planned_ = 0;
    LookIn(Reaction());
}

float CleverPolicy::Reaction() const { return Random::Range(kShortestReaction, kLongestReaction); }

void CleverPolicy::LookIn(float seconds) {
    if (lookAt_ < 0 || clock_ + seconds < lookAt_) lookAt_ = clock_ + seconds;
}

void CleverPolicy::WatchPlayer() {
    float laneValue = 0;
    if (!Input::GetMouseButtonUp(0) || !LaneHitTest(laneValue)) return;
    const int lane = LaneOfValue(std::trunc(laneValue));
    if (lane == 0) return;
    if (Random::value() < kMirrorChance) mirrorLane_ = lane;
}

int CleverPolicy::PlayerSheepOnField() {
    int count = 0;
    for (int lane = 1; lane <= 5; ++lane)
        if (GameObject* laneObject = LaneObject(lane); laneObject && laneObject->GetChild(1))
            ForEachLaneSheep(*laneObject->GetChild(1), [&count](const LaneSheep& sheep) { count += !sheep.opponent; });
    return count;
}

float CleverPolicy::ReadyMass(const EnemyManager& enemy) const {
    const std::string& path = enemy.currentObjPath;
    const int size = path.empty() ? 1 : path.back() - '0';
    return sizeWeights_[static_cast<size_t>(std::clamp(size, 1, 5) - 1)];
}

void CleverPolicy::Decide(EnemyManager& enemy) {
    if (GameManager::mystate != State::Playing) return;
    clock_ += Time::deltaTime();
    if (enemy.isReadySheep)
        readyFor_ += Time::deltaTime();
    else
        readyFor_ = 0;
    WatchPlayer();
    // A new player sheep on the field: a second look, after a moment.
    if (const int seen = PlayerSheepOnField(); seen > playerSheep_)
        LookIn(Reaction()), playerSheep_ = seen;
    else
        playerSheep_ = seen;
    // Choosing early: a person picks the lane while the sheep still fills, once there is a field to read.
    if (!enemy.isReadySheep && !enemy.isHited && enemy.t >= kPlanAt && lookAt_ < 0 && playerSheep_ > 0) LookIn(0);
    if (lookAt_ < 0 || clock_ < lookAt_ || enemy.currentObjPath.empty()) return;
    lookAt_ = -1;
    Look(enemy);
}

void CleverPolicy::Look(EnemyManager& enemy) {
    int lane = 0;
    if (mirrorLane_ != 0 && !EnemyManager::OpponentEndFull(mirrorLane_)) lane = mirrorLane_;
    mirrorLane_ = 0;
    if (lane == 0) {
        std::array<float, 5> noise{};
        for (float& n : noise) n = Random::Range(0.f, kNoise);
        const CleverDecision decision =
            Choose(ReadField(), ReadyMass(enemy), sizeWeights_[3], readyFor_ < kLongestHold, noise);
        if (decision.hold) return LookIn(kHoldLook);
        lane = decision.lane;
    }
    if (lane == 0) return LookIn(kHoldLook);  // every lane blocked: look again shortly
    if (!enemy.Aim(lane)) return;
    planned_ = lane;
    enemy.SendWhenReady();
}

}  // namespace wl
