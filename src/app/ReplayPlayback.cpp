#include "app/ReplayPlayback.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/ReplayEvents.h"
#include "app/TestHooks.h"
#include "platform/core/AppState.h"
#include "platform/core/Engine.h"
#include "platform/core/Globals.h"
#include "platform/storage/PrefsStore.h"
#include "platform/system/Application.h"
#include "platform/system/WallClock.h"

namespace wl {

namespace {

// After the services have settled: how long an answer still missing may take.
constexpr std::chrono::milliseconds kLateAnswer{2000};

// The values the match read when it started. Unknown names and types are left alone: they
// come from another build, and the end digest says whether they mattered.
std::string RestoreGlobals(const std::string& text) {
    const nlohmann::json values = nlohmann::json::parse(text, nullptr, false);
    if (!values.is_object()) return "the process-wide values are not a JSON object";
    for (const auto& [name, value] : values.items()) {
        if (value.is_boolean())
            Globals::Write(name, value.get<bool>());
        else if (value.is_number_integer() && value.get<int64_t>() == static_cast<int>(value.get<int64_t>()))
            Globals::Write(name, static_cast<int>(value.get<int64_t>()));
        else if (value.is_string())
            Globals::Write(name, value.get<std::string>());
    }
    return "";
}

void RestoreClock(Engine& engine, const ReplayStart& s) {
    TimeState& clock = engine.time();
    clock.frameCount = static_cast<long>(s.frameCount);
    clock.time = s.time;
    clock.realtimeSinceStartup = s.realtime;
    clock.smoothDeltaTime = s.smoothDeltaTime;
    clock.timeScale = s.timeScale;
    engine.SetFixedAccumulator(s.fixedAccumulator);
    // The date moves on from the recorded one as real time did in the recording.
    const WallClock::TimePoint date{std::chrono::milliseconds(s.wallClockMs)};
    const double realtime = s.realtime;
    WallClock::SetSource([date, realtime] {
        const double since = Engine::HasCurrent() ? Engine::Current().time().realtimeSinceStartup - realtime : 0.0;
        return date + std::chrono::duration_cast<WallClock::TimePoint::duration>(std::chrono::duration<double>(since));
    });
}

}  // namespace

ReplayPlayback::ReplayPlayback(Game& game, const Replay& replay) : game_(game), replay_(replay) {}

ReplayPlayback::~ReplayPlayback() { AppStateEvents::SetHeld(false); }

std::string ReplayPlayback::Start() {
    const ReplayStart& s = replay_.start;
    Engine& engine = game_.engine();
    if (!engine.random().LoadState(s.randomState)) return "the random state is unusable";
    if (std::string error = RestoreGlobals(s.globalsJson); !error.empty()) return error;
    RestoreClock(engine, s);
    AppStateEvents::SetHeld(true);
    Application::UseRealReachability(false);
    if (!game_.HasScene(s.scene)) return "this build has no scene named '" + s.scene + "'";
    Application::SetSimulatedOffline(!replay_.frames.front().reachable);
    engine.mainThread().RestartTickets();  // where the recording restarted them
    game_.StartScene(s.scene);
    return "";
}

void ReplayPlayback::BeforeTick(float& seconds) {
    InputSystem& input = game_.input();
    for (const InputSystem::Event& e : input.queued())
        if (e.kind == InputSystem::Event::KeyDown && e.key == KeyCode::Escape) skipped_ = true;
    const ReplayFrame& frame = replay_.frames.at(next_);
    // A load the game asked for is waiting again; one from outside (a driver's) is asked for here.
    Engine& engine = game_.engine();
    if (frame.sceneLoad && engine.pendingSceneIndex() < 0 && static_cast<int>(*frame.sceneLoad) < engine.sceneCount())
        engine.LoadScene(static_cast<int>(*frame.sceneLoad));
    seconds = frame.deltaSeconds;
    input.ReplaceQueued(FromReplayEvents(frame.events));
    Application::SetSimulatedOffline(!frame.reachable);
    if (frame.foreground)
        AppStateEvents::ReportFromReplay(*frame.foreground ? AppState::Foreground : AppState::Background);
    TakeAnswers(frame.answers);
    if (next_ >= replay_.start.matchFrom) CrashTestHook(next_ - replay_.start.matchFrom + 1);
}

void ReplayPlayback::AfterTick() {
    const ReplayFrame& frame = replay_.frames.at(next_++);
    if (skipped_) Application::Quit();  // the back key ends the run here
    if (!frame.checkpoint || !error_.empty()) return;
    if (*frame.checkpoint == CheckpointDigest(game_.engine())) {
        agreedUpTo_ = next_;
        return;
    }
    const size_t from = replay_.start.matchFrom;
    if (next_ <= from) {
        error_ = "the run before the match parts from its recording between its frames " +
                 std::to_string(agreedUpTo_ + 1) + " and " + std::to_string(next_);
        Application::Quit();
        return;
    }
    const size_t agreed = std::max(agreedUpTo_, from);
    error_ = "the match parts from its recording between its frames " + std::to_string(agreed - from + 1) + " and " +
             std::to_string(next_ - from) + " of " + std::to_string(replay_.frames.size() - from) +
             " (its scene agreed after frame " + std::to_string(agreed - from) + ")";
    Application::Quit();
}

// The frame runs exactly the answers its recording ran, whichever order they reach the queue in
// here: one that came early waits for its frame, and the frame waits for one that is late (its
// job was started at the same point of the run as in the recording, so it comes unless the
// service answers otherwise this time).
void ReplayPlayback::TakeAnswers(const std::vector<uint64_t>& tickets) {
    MainThreadQueue& queue = game_.engine().mainThread();
    queue.PlanNextDrain(tickets);
    if (tickets.empty() || queue.WaitUntilQueued(tickets, std::chrono::milliseconds(0))) return;
    game_.SettleServices();
    if (!queue.WaitUntilQueued(tickets, kLateAnswer)) Part("a service answer it took did not come");
}

bool ReplayPlayback::AnswersReady() const {
    if (done()) return true;
    const std::vector<uint64_t>& tickets = replay_.frames.at(next_).answers;
    return tickets.empty() || game_.engine().mainThread().WaitUntilQueued(tickets, std::chrono::milliseconds(0));
}

void ReplayPlayback::Part(const std::string& why) {
    if (!error_.empty()) return;
    const size_t from = replay_.start.matchFrom;
    error_ = next_ < from
                 ? "the run before the match parts from its recording at its frame " + std::to_string(next_ + 1)
                 : "the match parts from its recording at its frame " + std::to_string(next_ - from + 1);
    error_ += ": " + why;
    Application::Quit();
}

bool ReplayPlayback::watched() const { return next_ >= replay_.start.matchFrom; }

std::string ReplayPlayback::CheckEnd() const {
    if (!replay_.end) return "";
    if (replay_.end->digest == EndDigest(game_.engine(), game_.prefs().ToJson())) return "";
    return "the match ends differently from its recording (its scene agreed after its frame " +
           std::to_string(std::max<uint64_t>(agreedUpTo_, replay_.start.matchFrom) - replay_.start.matchFrom) + " of " +
           std::to_string(replay_.frames.size() - replay_.start.matchFrom) + ")";
}

}  // namespace wl
