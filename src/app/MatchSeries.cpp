#include "app/MatchSeries.h"

#include <chrono>
#include <cstdio>

#include "app/FrameDriver.h"
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Globals.h"
#include "platform/storage/PrefsStore.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"

namespace wl {

namespace {

// "win" or "loose" once the match is decided, "" while it runs.
std::string Decided() {
    GlobalValue_t state;
    if (!Globals::Read("GameManager.mystate", state)) return "";
    const auto* text = std::get_if<std::string>(&state);
    if (!text) return "";
    if (*text == "Win") return "win";
    if (*text == "Loose") return "loose";
    return "";
}

}  // namespace

MatchResult PlayMatch(FrameDriver& driver, Game& game) {
    CurrentLaunchOptions().guest = true;
    game.engine().LoadScene(kMainSceneName);
    MatchResult match{"timeout"};
    // Frame time rather than game time: a match paused at time scale 0 still times out.
    while (!driver.quitting() && match.seconds < kMatchTimeoutSeconds) {
        driver.RunFrame();  // the first frame loads the scene, which resets the match state
        ++match.frames;
        match.seconds += driver.lastFrameSeconds();
        if (const std::string decided = Decided(); !decided.empty()) {
            match.result = decided;
            break;
        }
    }
    return match;
}

void PlayMatchSeries(FrameDriver& driver, Game& game, int count) {
    const auto wallStart = std::chrono::steady_clock::now();
    int played = 0, won = 0, lost = 0;
    long frames = 0;
    double seconds = 0;
    while (played < count && !driver.quitting()) {
        const MatchResult match = PlayMatch(driver, game);
        ++played;
        won += match.result == "win";
        lost += match.result == "loose";
        frames += match.frames;
        seconds += match.seconds;
        // The line promises the result: it is printed once the save that holds it is on disk.
        game.prefs().WaitForWrites();
        std::printf("match=%d result=%s seconds=%.2f frames=%ld\n", played, match.result.c_str(), match.seconds,
                    match.frames);
        std::fflush(stdout);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // The real-time factor: seconds of play per second of the clock on the wall.
    std::printf("summary: matches=%d won=%d lost=%d mean_seconds=%.2f frames_per_second=%.0f realtime_factor=%.0f\n",
                played, won, lost, played > 0 ? seconds / played : 0.0, wall > 0 ? frames / wall : 0.0,
                wall > 0 ? seconds / wall : 0.0);
    std::fflush(stdout);
}

}  // namespace wl
