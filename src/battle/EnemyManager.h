#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/BattleSide.h"
#include "battle/OpponentPolicy.h"

namespace wl {

/// The computer opponent: starts the match shortly after the scene opens, fills one sheep at a
/// time and sends it where and when its policy says (the classic one: the lane the player tapped
/// last, or without such a tap a random lane 1 to 4 s after it is ready), keeps the opponent's
/// life and declares the player's win.
class EnemyManager final : public BattleSide {
    WL_COMPONENT(EnemyManager)
public:
    EnemyManager();
    ~EnemyManager() override;

    /// Height of a chosen lane's spawn point; the sheep itself starts 60 below it.
    static constexpr float kTapSpawnHeight = 550;

    /// Picks of a random spawn point before the send waits for a lane to free up.
    static constexpr int kRandomLaneTries = 10;
    /// Seconds after which a send that found every lane blocked tries again.
    static constexpr float kBlockedRetrySeconds = 1;
    /// Seconds after which a start that found the match paused looks again.
    static constexpr float kStartRetrySeconds = 0.1f;

    /// The opponent skin's pictures, sizes 1 … 5.
    std::array<SpriteRef, 5> blackSheeps;
    /// Target spawn point (lane value, height, 0); (0, 0, 0) means no target.
    Vector3 createPos{0, 0, 0};
    /// Played when the player wins.
    AudioClipRef winClip;

    /// The opponent loses `mass` points of life.
    void EnemyPointDecrease(int32_t mass);
    /// Loads the pictures of skin `animName` into `blackSheeps`.
    void setList(const std::string& animName);
    /// Starts the match (a delayed call after the scene opens); a paused match starts once it is
    /// resumed, a decided one not at all.
    void spawnWait();
    /// Waits `time` seconds, then sends the sheep if it is ready.
    Routine CreatorUpdateCo(float time);
    /// Sends the sheep and deals the next one.
    void CreatorUpdate();
    /// The size a draw r (0 … 49) deals at life `life`: 1 and 2 38 % each, 3 12 %, and the heavy
    /// 12 % is size 4, or 5 while the opponent is in danger (life below 25).
    static int SizeOfDraw(int r, float life);
    /// A random spawn point whose lane is free at the opponent's end (also sets the lane);
    /// (0, 0, 0) when none was found within the bound.
    Vector3 SetRandomPos();

    /// Which lane, and when: the classic mirror unless the scene chose another before the match.
    void SetPolicy(std::unique_ptr<OpponentPolicy> next);
    OpponentPolicy& policy() { return *policy_; }

    /// Lane 1 … 5 has a sheep in the opponent's end zone, so nothing can be sent there.
    static bool OpponentEndFull(int lane);
    /// Makes lane 1 … 5 the target (spawn x `laneValue`, the lane's own value when 0); false, and
    /// no target at all, when the lane is blocked at the opponent's end.
    bool Aim(int lane, float laneValue = 0);
    /// Sends to the target now if the sheep is ready, else the moment it becomes ready.
    void SendWhenReady();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void LifeBar();
    void Readiness();
    void PathStep();
    void TakeLane(int lane);

    std::unique_ptr<OpponentPolicy> policy_;
};

}  // namespace wl
