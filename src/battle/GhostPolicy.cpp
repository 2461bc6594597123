#include "battle/GhostPolicy.h"

#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "platform/core/Time.h"

namespace wl {

GhostPolicy::GhostPolicy(GhostRecord ghost, std::unique_ptr<OpponentPolicy> after)
    : ghost_(std::move(ghost)), after_(std::move(after)) {}

void GhostPolicy::Decide(EnemyManager& enemy) {
    if (GameManager::mystate != GameManager::State::Playing) return;
    if (Finished()) {
        if (after_) after_->Decide(enemy);
        return;
    }
    clock_ += Time::deltaTime();
    // Every send that is due is a tap; a later tap overrides an earlier one, as the player's did.
    while (next_ < ghost_.sends.size() && static_cast<double>(ghost_.sends[next_].ms) <= clock_ * 1000)
        waiting_ = ghost_.sends[next_++].lane;
    if (waiting_ == 0 || EnemyManager::OpponentEndFull(waiting_)) return;
    if (enemy.Aim(waiting_)) enemy.SendWhenReady();
    waiting_ = 0;
}

void GhostPolicy::OnReady(EnemyManager& enemy) {
    if (enemy.isHited)
        enemy.CreatorUpdate();
    else if (Finished() && after_)
        after_->OnReady(enemy);
}

}  // namespace wl
