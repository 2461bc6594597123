/*
 * Sets up matches for the benchmarks to measure. A game gets a fresh temporary directory, a guest
 * match is loaded into it, and for a fixed population the opponent is stopped before sheep are
 * placed in the lanes and left to settle. The order matters, since the lanes and the enemy manager
 * are looked up in the loaded scene.
 */
#include "BenchMatch.h"

#include <stdlib.h>

#include <stdexcept>

#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "battle/SheepController.h"
#include "frontend/infoGetter.h"
#include "platform/core/Engine.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/MatchTuning.h"

namespace wl::bench {

BenchGame::BenchGame(uint32_t seed, std::unique_ptr<DesktopWindow> window) {
    // mkdtemp writes the unique name over the six X's, so it needs a mutable string, which then
    // holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "wl-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    dir_ = pattern;
    game_ = std::make_unique<Game>(std::move(window), seed, dir_);
}

BenchGame::~BenchGame() {
    // The game goes first, so it no longer exists when its directory is deleted. The error code
    // keeps a failed removal from throwing out of the destructor.
    game_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void BenchGame::StartGuestMatch() {
    infoGetter::isGuest = true;
    PlayerPrefs::SetString("selfAnimal", "white");
    PlayerPrefs::SetString("enemyAnimal", "black");
    game_->StartScene("Main");
    game_->engine().Tick(1.f / 60);
}

void SpawnPiles(Engine& engine, int count) {
    for (int i = 0; i < count; ++i) {
        const bool enemy = i % 2 == 1;
        // Ten sheep make one layer, a pair in each lane. Sheep 13 is an enemy in lane 13 / 2 % 5 +
        // 1 = 2 at depth 1, so its centre lies 1.5 heights above the middle.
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

MatchAt::MatchAt(int count, std::unique_ptr<DesktopWindow> window) : bench_(1, std::move(window)) {
    bench_.StartGuestMatch();
    Engine& engine = bench_.game().engine();
    engine.FindObjectOfType<EnemyManager>()->set_enabled(false);
    engine.FindObjectOfType<EnemyManager>()->CancelInvoke();
    GameManager::mystate = GameManager::State::Playing;
    SpawnPiles(engine, count);
    // 120 frames are two seconds of play.
    for (int i = 0; i < 120; ++i) engine.Tick(1.f / 60);
}

}  // namespace wl::bench
