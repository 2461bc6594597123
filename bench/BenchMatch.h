#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "platform/render/DesktopWindow.h"

namespace wl::bench {

/// A game in a data directory of its own that is removed afterwards; headless without a window.
class BenchGame {
public:
    explicit BenchGame(uint32_t seed, std::unique_ptr<DesktopWindow> window = nullptr);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    Game& game() { return *game_; }
    /// Loads a guest match of "Main" and runs its first frame.
    void StartGuestMatch();

private:
    std::filesystem::path dir_;
    std::unique_ptr<Game> game_;
};

/// Piles of `count` sheep in the five lanes, the opponent's above the middle and the player's
/// below, touching head on. Lane N holds sheep of size N on both sides, so every contest ties and
/// the field keeps its population.
void SpawnPiles(Engine& engine, int count);

/// A guest match with `count` sheep in play and the opponent held back (the population stays),
/// run until the contacts have settled.
class MatchAt {
public:
    explicit MatchAt(int count, std::unique_ptr<DesktopWindow> window = nullptr);
    Engine& engine() { return bench_.game().engine(); }
    Game& game() { return bench_.game(); }

private:
    BenchGame bench_;
};

}  // namespace wl::bench
