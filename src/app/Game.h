#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace wl {

class DesktopWindow;
class Engine;
class InputSystem;
class PrefsStore;
class RenderSystem;
struct Services;

/// The engine as the application runs it: the systems in frame order (input, physics, tweens,
/// audio, stored preferences, and drawing when there is a window), the seeded random source, the
/// stored preferences of the data directory bound to PlayerPrefs, and every scene registered.
class Game {
public:
    /// Without a window the game is headless: no renderer and no sound device.
    Game(std::unique_ptr<DesktopWindow> window, uint32_t seed, const std::filesystem::path& dataDirectory);
    /// A game drawn in another game's window (which outlives it), without sound: a replay watched
    /// in the player's own window.
    Game(DesktopWindow* sharedWindow, uint32_t seed, const std::filesystem::path& dataDirectory);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Engine& engine() { return *engine_; }
    InputSystem& input() { return *input_; }
    PrefsStore& prefs() { return *prefs_; }
    /// Null when headless.
    DesktopWindow* window() { return window_; }
    RenderSystem* render() { return render_; }

    /// True when a scene of this name is registered.
    bool HasScene(const std::string& name) const;
    /// Loads the first scene before the first frame: `name`, or build index 0 when empty.
    void StartScene(const std::string& name);
    /// The longest a quit waits for the writes in flight (a database write, the score's submission).
    static constexpr std::chrono::milliseconds kQuitGrace{2000};

    /// Ends the run cleanly: the quit handlers run, the window closes, the work in flight gets up to
    /// kQuitGrace to finish, then every stored preference is on disk.
    void Quit();
    /// Headless only: waits until every service answer has reached the main-thread queue and the
    /// stored preferences handed over are written, so answers and save failures land in the same
    /// frame on every run (the window never waits for services or the disk).
    void SettleServices();
    /// Ends the run after a failure: no quit handlers run; what the finished frames stored is
    /// written whole (preferences only change inside frames, and every frame hands them over).
    void Abandon();

private:
    std::unique_ptr<PrefsStore> prefs_;  // outlives the engine: components write it as scenes unload
    Game(std::unique_ptr<DesktopWindow> owned, DesktopWindow* window, uint32_t seed,
         const std::filesystem::path& dataDirectory);

    std::unique_ptr<DesktopWindow> ownedWindow_;  // outlives the renderer
    DesktopWindow* window_ = nullptr;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Services> services_;  // answers through the engine's queue: goes first
    InputSystem* input_ = nullptr;
    RenderSystem* render_ = nullptr;
};

}  // namespace wl
