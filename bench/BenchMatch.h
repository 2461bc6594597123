#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "platform/render/DesktopWindow.h"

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

}  // namespace wl::bench
