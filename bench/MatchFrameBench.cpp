#include <benchmark/benchmark.h>

#include <string>

#include "BenchMatch.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "battle/SheepController.h"
#include "platform/core/Engine.h"
#include "scenes/MatchTuning.h"

namespace wl::bench {
namespace {

constexpr float kFrame = 1.f / 60.f;

// Piles of `count` sheep in the five lanes, the opponent's above the middle and the player's
// below, touching head on. Lane N holds sheep of size N on both sides, so every contest ties and
// the field keeps its population.
void SpawnPiles(Engine& engine, int count) {
    for (int i = 0; i < count; ++i) {
        const bool enemy = i % 2 == 1;
        const int lane = (i / 2) % 5 + 1;
        const int depth = i / 10;  // place in its pile
        const float height = tuning::kSheepCollider[lane - 1].y;
        const std::string path = std::string("Animals/white/") + (enemy ? "enemy/" : "self/") + std::to_string(lane);
        GameObject* container = engine.Find("Shine" + std::to_string(lane))->GetChild(1);
        GameObject* sheep = Instantiate(*Resources::Load(path), container);
        const float y = height / 2 + static_cast<float>(depth) * height;
        sheep->rectTransform().anchoredPosition = {0, enemy ? y : -y};
        sheep->tag = enemy ? "sEnemy" : "sPlayer";
        sheep->GetComponent<SheepController>()->velocityValue = 0;
    }
}

// One frame of the match scene with about `state.range(0)` sheep in play.
void BM_MatchFrame(benchmark::State& state) {
    HeadlessGame headless(1);
    headless.StartGuestMatch();
    Engine& engine = headless.game().engine();
    engine.FindObjectOfType<EnemyManager>()->set_enabled(false);  // keeps the population fixed
    engine.FindObjectOfType<EnemyManager>()->CancelInvoke();
    GameManager::mystate = GameManager::State::Playing;
    SpawnPiles(engine, static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i) engine.Tick(kFrame);  // contacts settle
    for (auto _ : state) engine.Tick(kFrame);
    state.counters["sheep"] = static_cast<double>(FindObjectsOfType<SheepController>().size());
}
BENCHMARK(BM_MatchFrame)->Arg(0)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wl::bench
