#include "app/FrameDriver.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/FrameTap.h"
#include "app/Game.h"
#include "app/TestHooks.h"
#include "app/WatchSession.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/RenderSystem.h"
#include "platform/system/Application.h"

#if __has_include("app/autoplay/AutoplayBot.h")
#include "app/autoplay/AutoplayBot.h"
#define WL_HAS_AUTOPLAY 1
#else
#define WL_HAS_AUTOPLAY 0
#endif

namespace wl {

bool HasAutoplayBot() { return WL_HAS_AUTOPLAY; }

FrameDriver::FrameDriver(Game& game, int fixedFps, int framesPerShown)
    : game_(game), clock_(fixedFps), framesPerShown_(std::max(1, framesPerShown)), realTime_(fixedFps <= 0) {}

FrameDriver::~FrameDriver() = default;

void FrameDriver::Watch(std::string replay) { toWatch_ = std::move(replay); }

// A frame of the replay being watched in place of the game's own; false when there is none. The
// game is not run: its queued input (a script's) only looks for the back key, which skips.
bool FrameDriver::RunWatchFrame() {
    if (!toWatch_.empty()) {
        std::string error;
        watch_ = WatchSession::Start(game_.window(), std::exchange(toWatch_, {}), error);
        if (!watch_) Debug::LogWarning("replay: cannot be watched: " + error);
    }
    if (!watch_) return false;
    bool back = false;
    for (const InputSystem::Event& e : game_.input().queued())
        back = back || (e.kind == InputSystem::Event::KeyDown && e.key == KeyCode::Escape);
    game_.input().ReplaceQueued({});
    if (watch_->Frame(back)) return true;
    const bool closed = watch_->windowClosed();
    watch_.reset();
    clock_.Resume();
    if (closed) Application::Quit();
    return true;
}

namespace {
// Real frame lengths in whole tenths of a millisecond: far finer than anything the game shows,
// and a replay stores each as a small change from the one before.
float Quantized(float seconds) { return static_cast<float>(std::round(static_cast<double>(seconds) * 1e4) / 1e4); }
}  // namespace

void FrameDriver::EnableAutoplay([[maybe_unused]] uint32_t seed, [[maybe_unused]] AutoplayStrategy strategy) {
#if WL_HAS_AUTOPLAY
    auto bot = std::make_shared<AutoplayBot>(seed, strategy);
    bot_ = [bot](Engine& engine, InputSystem& input) { bot->BeforeFrame(engine, input); };
#endif
}

void FrameDriver::RunFrame() {
    if (RunWatchFrame()) return;
    if (DesktopWindow* window = game_.window()) {
        if (window->PumpEvents(game_.input())) {
            Application::Quit();  // the close button quits like the game's own quit
            return;
        }
        window->KeepAwake(Application::sleepTimeout() == SleepTimeout::NeverSleep);
    }
    if (bot_) bot_(game_.engine(), game_.input());
    if (!game_.window()) game_.SettleServices();  // headless answers land in a fixed frame
    if (RenderSystem* render = game_.render()) render->SetDrawing((framesRun_ + 1) % framesPerShown_ == 0);
    float seconds = clock_.NextFrameSeconds();
    if (realTime_) seconds = Quantized(seconds);
    seconds = FrameJitterTestHook(seconds, framesRun_);
    AnswerOrderTestHook(game_.engine().mainThread(), framesRun_);
    if (tap_) tap_->BeforeTick(seconds);
    const bool watched = !tap_ || tap_->watched();
    if (RenderSystem* render = game_.render(); render && !watched) render->SetDrawing(false);
    game_.engine().Tick(seconds);
    if (tap_) tap_->AfterTick();
    ++framesRun_;
    if (game_.input().keyDown(KeyCode::F9)) ToggleSimulatedOffline();
    if (watched) clock_.Pace(Application::targetFrameRate());
}

bool FrameDriver::quitting() const { return Application::quitRequested(); }

void FrameDriver::ToggleSimulatedOffline() {
    const bool offline = !Application::IsSimulatedOffline();
    Application::SetSimulatedOffline(offline);
    const std::string message = offline ? "Network off (simulated, F9)" : "Network back on (F9)";
    Debug::Log(message);
    if (RenderSystem* render = game_.render()) render->ShowToast(message);
}

}  // namespace wl
