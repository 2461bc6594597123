#include "battle/CleverPolicy.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "battle/GlobalValue.h"
#include "battle/LaneSheep.h"
#include "battle/Lanes.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace wl {

namespace {

using State = GameManager::State;

// Scores of the lanes; the lane with the highest gets the sheep. Every lane the player fights in
// comes before an empty one, whatever its state: a pile walks at one speed whatever the weights,
// so a lane left alone reaches the opponent's end, shuts it to the opponent and scores every sheep
// the player sends after it, and in a plain race of empty lanes the player's heavier mix of sizes
// wins. So a sheep joins the player's pile even when it cannot turn it alone (the sums add up),
// keeps topping up a lead (the player's next sheep may be heavy), and only a sheep that no contest
// can take attacks an empty lane.
constexpr float kAttack = -20;      // an empty lane: the sheep walks to the player's end and scores
constexpr float kFlip = 15;         // the sheep turns a pile the player wins into one the opponent wins …
constexpr float kPerDenied = 0.3f;  // … the more, the more of the player's weight it pushes back
constexpr float kStand = 14;        // the sheep evens the sums: the pile stops
constexpr float kJoin = 12;         // the sheep cannot turn the pile yet: its weight counts for the next ones
constexpr float kKeep = 15;         // a lead is topped up …
constexpr float kPerLead = 0.015f;  // … a thin one first
constexpr float kPerThreat = 0.1f;  // a pile nearer the opponent's end weighs more
constexpr float kBlockade = 40;     // the player's end is held: more sheep there keep it shut, before anything else
constexpr float kNoise = 3;
constexpr float kHoldLook = 0.25f;

float ScoreOf(const CleverLane& lane, float mass) {
    const float lead = lane.ownSum - lane.playerSum;
    const float shut = lane.playerEndHeld && (lane.playerMass <= 0 || lead > 0) ? kBlockade : 0;
    if (lane.playerMass <= 0) return kAttack + shut;
    const float urgency = kPerThreat * lane.threat;
    if (lead > 0) return kKeep - kPerLead * lead + urgency + shut;
    if (lead + mass > 0) return kFlip + kPerDenied * lane.playerMass + urgency;
    if (lead + mass >= 0) return kStand + urgency;
    return kJoin;
}

}  // namespace

CleverPolicy::CleverPolicy(std::array<float, 5> sizeWeights) : sizeWeights_(sizeWeights) {}

CleverDecision CleverPolicy::Choose(const CleverField& field, float mass, float heavyMass, bool mayHold,
                                    const std::array<float, 5>& noise) {
    int best = 0;
    float bestScore = 0;
    bool lighterDoes = true;  // a light sheep would do what this one does
    for (int lane = 1; lane <= 5; ++lane) {
        const CleverLane& reading = field[static_cast<size_t>(lane - 1)];
        if (reading.blocked) continue;
        const float score = ScoreOf(reading, mass) + noise[static_cast<size_t>(lane - 1)];
        if (best == 0 || score > bestScore) {
            best = lane, bestScore = score;
            lighterDoes = ScoreOf(reading, heavyMass / 2) >= ScoreOf(reading, mass);
        }
    }
    // A heavy sheep is kept for a pile that only it can turn, as long as it may wait.
    if (best != 0 && mass >= heavyMass && lighterDoes && mayHold) return {0, true};
    return {best, false};
}

CleverField CleverPolicy::ReadField() {
    CleverField field;
    GlobalValue* flags = FindObjectOfType<GlobalValue>();
    for (int lane = 1; lane <= 5; ++lane) {
        CleverLane& reading = field[static_cast<size_t>(lane - 1)];
        reading.blocked = EnemyManager::OpponentEndFull(lane);
        if (flags)
            if (const bool* held = flags->PlayerEndFlag(lane)) reading.playerEndHeld = *held;
        GameObject* laneObject = LaneObject(lane);
        GameObject* container = laneObject ? laneObject->GetChild(1) : nullptr;
        if (!container) {
            reading.blocked = true;
            continue;
        }
        if (const auto* contest = container->GetComponent<BattleManager>())
            reading.playerSum = contest->whiteSheepWeight, reading.ownSum = contest->blackSheepWeight;
        ForEachLaneSheep(*container, [&reading](const LaneSheep& sheep) {
            if (sheep.opponent) {
                reading.ownMass += sheep.mass;
                if (!sheep.inContact) reading.ownSum += sheep.mass;
                return;
            }
            reading.playerMass += sheep.mass;
            if (!sheep.inContact) reading.playerSum += sheep.mass;
            reading.threat += sheep.mass * (2 - ClosenessToPlayerEnd(sheep.y));
        });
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

std::array<int, 5> CleverPolicy::PlayerSheepPerLane() {
    std::array<int, 5> count{};
    for (int lane = 1; lane <= 5; ++lane)
        if (GameObject* laneObject = LaneObject(lane); laneObject && laneObject->GetChild(1))
            ForEachLaneSheep(*laneObject->GetChild(1), [&count, lane](const LaneSheep& sheep) {
                count[static_cast<size_t>(lane - 1)] += !sheep.opponent;
            });
    return count;
}

void CleverPolicy::WatchPlayer() {
    // A person sees the player's sheep come onto the field, not the taps: a new one is noted by its
    // lane, and the field gets a second look after a moment.
    const std::array<int, 5> seen = PlayerSheepPerLane();
    for (size_t lane = 0; lane < seen.size(); ++lane)
        if (seen[lane] > playerSheep_[lane]) lastSent_ = static_cast<int>(lane) + 1, LookIn(Reaction());
    playerSheep_ = seen;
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
    // Choosing early: a person picks the lane while the sheep still fills, once there is a field to read.
    const bool fieldToRead = lastSent_ != 0;
    if (!enemy.isReadySheep && !enemy.isHited && enemy.t >= kPlanAt && lookAt_ < 0 && fieldToRead) LookIn(0);
    if (lookAt_ < 0 || clock_ < lookAt_ || enemy.currentObjPath.empty()) return;
    lookAt_ = -1;
    Look(enemy);
}

void CleverPolicy::Look(EnemyManager& enemy) {
    int lane = 0;
    // Now and then a person just follows the player's last sheep.
    if (lastSent_ != 0 && Random::value() < kMirrorChance && !EnemyManager::OpponentEndFull(lastSent_))
        lane = lastSent_;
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
