#include "BenchMatch.h"

#include <stdlib.h>

#include <stdexcept>

#include "frontend/infoGetter.h"
#include "platform/core/Engine.h"
#include "platform/storage/PlayerPrefs.h"

namespace wl::bench {

HeadlessGame::HeadlessGame(uint32_t seed) {
    std::string pattern = (std::filesystem::temp_directory_path() / "wl-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    dir_ = pattern;
    game_ = std::make_unique<Game>(nullptr, seed, dir_);
}

HeadlessGame::~HeadlessGame() {
    game_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void HeadlessGame::StartGuestMatch() {
    infoGetter::isGuest = true;
    PlayerPrefs::SetString("selfAnimal", "white");
    PlayerPrefs::SetString("enemyAnimal", "black");
    game_->StartScene("Main");
    game_->engine().Tick(1.f / 60);
}

}  // namespace wl::bench
