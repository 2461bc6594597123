#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "platform/render/DesktopWindow.h"

class b2World;

namespace wl {
class Engine;
}

namespace wl::bench {

/// A headless game in a data directory of its own that is removed afterwards.
class HeadlessGame {
public:
    explicit HeadlessGame(uint32_t seed);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Game& game() { return *game_; }
    /// Loads a guest match of "Main" and runs its first frame.
    void StartGuestMatch();

private:
    std::filesystem::path dir_;
    std::unique_ptr<Game> game_;
};

/// A guest match with `count` sheep in play whose contacts have settled: piles in the five lanes,
/// the opponent's above the middle and the player's below, touching head on. Lane N holds sheep of
/// size N on both sides, so every contest ties and the field keeps its population.
class MatchAt {
public:
    explicit MatchAt(int count);
    Engine& engine() { return headless_.game().engine(); }
    const b2World& world();

private:
    HeadlessGame headless_;
};

}  // namespace wl::bench
