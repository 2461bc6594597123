/*
 * Watches the lanes during a match and notes when and in which lane each new player sheep appears.
 * Update drives everything: while playing it advances a clock and looks for new sheep, and the
 * first decided state it sees closes the record, which is submitted to GhostStore if won.
 */
#include "leaderboard/GhostRecorder.h"

#include <algorithm>
#include <cmath>

#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "battle/Lanes.h"
#include "leaderboard/GhostStore.h"
#include "platform/core/Time.h"

namespace wl {

namespace {
using State = GameManager::State;
}

void GhostRecorder::Update() {
    if (finished_) return;
    switch (GameManager::mystate) {
        case State::Playing:
            clock_ += Time::deltaTime();
            NoteNewSends();
            return;
        case State::Win: return Finish("win");
        case State::Loose: return Finish("loose");
        case State::NotStarted:
        case State::Pause: return;
    }
}

void GhostRecorder::NoteNewSends() {
    // Null references go first, so the search below covers only sheep that still exist.
    std::erase_if(seen_, [](const Ref<GameObject>& sheep) { return !sheep.get(); });
    for (int lane = 1; lane <= 5; ++lane) {
        GameObject* laneObject = LaneObject(lane);
        GameObject* container = laneObject ? laneObject->GetChild(1) : nullptr;
        if (!container) continue;
        for (const auto& child : container->children()) {
            // A sheep still tagged as fresh has just been sent; once it walks off it is "sPlayer".
            if (child->tag != "SheepPlayer") continue;
            if (std::any_of(seen_.begin(), seen_.end(),
                            [&](const Ref<GameObject>& s) { return s.get() == child.get(); }))
                continue;
            // Remembered even once the record is full; below that limit, a sheep first seen at 2.5
            // seconds is stored as 2500.
            seen_.emplace_back(child.get());
            if (ghost_.sends.size() < GhostRecord::kMaxSends)
                ghost_.sends.push_back({static_cast<int64_t>(std::llround(clock_ * 1000)), lane});
        }
    }
}

void GhostRecorder::Finish(const char* result) {
    // Makes later updates return at once, so a match is submitted at most once.
    finished_ = true;
    ghost_.result = result;
    const EnemyManager* enemy = FindObjectOfType<EnemyManager>();
    ghost_.life = enemy ? std::clamp(enemy->lifeValue, 0.f, 100.f) : 0;
    if (ghost_.result == "win") GhostStore::Submit(ghost_);
}

}  // namespace wl
