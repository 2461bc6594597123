#include "app/WatchSession.h"

#include <algorithm>
#include <cmath>

#include "app/FrameDriver.h"
#include "app/Game.h"
#include "app/GameStatics.h"
#include "app/ReplayPlayback.h"
#include "platform/core/Debug.h"
#include "platform/replay/ReplayCodec.h"
#include "platform/services/ServiceSettings.h"
#include "platform/storage/PrefsStore.h"
#include "platform/system/Application.h"
#include "scenes/Scenes.h"

namespace wl {

namespace {
// Frames of the run before the match a single frame of the player's plays: a long session
// before the match is caught up over several frames, and the window keeps answering.
constexpr int kCatchUpFramesPerCall = 4000;
constexpr int kShownSpeed = 2;                    // match frames for every frame of the player's
constexpr std::chrono::seconds kLongestHold{10};  // a watched frame waiting for its answers
}  // namespace

WatchSession::WatchSession(Replay replay, ReplayDataDir dir) : replay_(std::move(replay)), dir_(std::move(dir)) {}

std::unique_ptr<WatchSession> WatchSession::Start(DesktopWindow* window, const std::string& bytes, std::string& error) {
    if (!GameStaticsTracked()) return nullptr;
    ReplayReadResult read = DecodeReplay(bytes);
    if (!read.error.empty()) {
        error = read.error;
        return nullptr;
    }
    std::optional<ReplayDataDir> dir = PrepareReplayDataDir("", read.replay.start.prefsJson, error);
    if (!dir) return nullptr;
    std::unique_ptr<WatchSession> session(new WatchSession(std::move(read.replay), std::move(*dir)));
    InProcessWorld in(session->world_);
    error = session->Build(window);
    if (!error.empty()) {
        session->Finish();
        return nullptr;
    }
    return session;
}

// Inside the replay's world: the application, the launch and the game as the recording had them.
std::string WatchSession::Build(DesktopWindow* window) {
    const ReplayStart& s = replay_.start;
    ServiceSettingsResult settings;
    if (!s.settingsJson.empty()) settings = ParseServiceSettings(s.settingsJson, "the replay's service settings");
    if (!settings.error.empty()) return settings.error;
    Application::SetDataDirectory(dir_.path);
    Application::SetUrlOpener([](const std::string& url) { Debug::Log("replay: not opening " + url); });
    LaunchOptions& launch = CurrentLaunchOptions();
    launch.guest = s.guest;
    launch.offline = !replay_.frames.front().reachable;
    launch.services = settings.settings;
    game_ = std::make_unique<Game>(window, s.seed, dir_.path);
    if (const std::string& error = game_->prefs().loadError(); !error.empty()) return "stored preferences: " + error;
    playback_ = std::make_unique<ReplayPlayback>(*game_, replay_);
    if (std::string error = playback_->Start(); !error.empty()) return error;
    driver_ = std::make_unique<FrameDriver>(*game_, s.fps > 0 ? s.fps : 60, kShownSpeed);
    driver_->SetTap(playback_.get());
    return "";
}

WatchSession::~WatchSession() {
    InProcessWorld in(world_);
    Finish();
}

// Inside the replay's world: everything it made goes, with its data directory. Nothing in flight
// is cancelled (that would reach the player's own transfers); the game's services end theirs.
void WatchSession::Finish() {
    driver_.reset();
    playback_.reset();
    game_.reset();
    ReleaseReplayDataDir(dir_);
    dir_.temporary = false;
}

// In a window the next frame waits for the answers it ran in its recording without holding up the
// player's frame (in a page their workers may need the page's thread). Bounded: a replay whose
// answer never comes then runs the frame, which waits a last time and parts, saying where.
bool WatchSession::Held() {
    if (!game_->window() || playback_->AnswersReady()) {
        heldSince_.reset();
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!heldSince_) heldSince_ = now;
    return now - *heldSince_ < kLongestHold;
}

bool WatchSession::Frame(bool back) {
    if (over_) return false;
    InProcessWorld in(world_);
    pace_.NextFrameSeconds();  // this frame starts now
    int shown = 0;
    float shownSeconds = 0;
    for (int caughtUp = 0; !back && shown < kShownSpeed && caughtUp < kCatchUpFramesPerCall;) {
        if (playback_->done() || driver_->quitting()) break;
        if (Held()) break;  // the next shown frame tries again
        const bool watched = playback_->watched();
        driver_->RunFrame();
        if (watched) {
            ++shown;
            shownSeconds += driver_->lastFrameSeconds();
        } else {
            ++caughtUp;
        }
    }
    // Twice the match's speed on the wall clock, whatever the display's refresh.
    if (game_->window() && shownSeconds > 0)
        pace_.Pace(std::clamp(static_cast<int>(std::lround(kShownSpeed / shownSeconds)), 1, 1000));
    if (!back && !playback_->done() && !driver_->quitting()) return true;
    over_ = true;
    windowClosed_ = !back && !playback_->done() && driver_->quitting();
    if (!playback_->error().empty()) Debug::LogWarning("replay: " + playback_->error());
    Debug::Log(back || playback_->skipped() ? "replay: skipped" : "replay: watched to its end");
    return false;
}

}  // namespace wl
