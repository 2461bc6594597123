#include "battle/MirrorPolicy.h"

#include <cmath>

#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "battle/Lanes.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"

namespace wl {

void MirrorPolicy::Decide(EnemyManager& enemy) {
    // Every successful lane tap of the player counts, whether or not the player's own sheep went.
    if (GameManager::mystate != GameManager::State::Playing) return;
    float laneValue = 0;
    if (!Input::GetMouseButtonUp(0) || !LaneHitTest(laneValue)) return;
    enemy.createPos = {laneValue, -520, 0};
    const int lane = LaneOfValue(std::trunc(laneValue));
    if (lane == 0) return;
    if (enemy.Aim(lane, laneValue)) enemy.SendWhenReady();
}

void MirrorPolicy::OnReady(EnemyManager& enemy) {
    if (enemy.isHited)
        enemy.CreatorUpdate();
    else if (GameManager::mystate == GameManager::State::Playing)
        enemy.StartCoroutine(enemy.CreatorUpdateCo(Random::Range(1.f, 4.f)));
}

}  // namespace wl
