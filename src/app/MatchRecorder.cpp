#include "app/MatchRecorder.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>

#include "Version.h"
#include "app/Game.h"
#include "app/ReplayEvents.h"
#include "app/SceneDump.h"
#include "app/TestHooks.h"
#include "platform/core/AppState.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Globals.h"
#include "platform/replay/ReplayShelf.h"
#include "platform/services/UtcTimeText.h"
#include "platform/services/app/DesktopCrashReporting.h"
#include "platform/storage/PrefsStore.h"
#include "platform/system/Application.h"
#include "platform/system/WallClock.h"
#include "remote/RemoteData.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"

namespace wl {

namespace {

std::string GlobalsJson() {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& entry : Globals::ReadWritable()) {
        nlohmann::json& slot = out[entry.first];
        std::visit(
            [&slot](const auto& v) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) slot = v;
            },
            entry.second);
    }
    return out.dump();
}

// The remote values as the run found them, if it has them yet (for whoever reads the replay).
std::string RemoteJson() {
    nlohmann::json out = nlohmann::json::object();
    if (const RemoteData* remote = RemoteData::instance.get())
        for (const RemoteData::Key& key : RemoteData::Keys()) {
            if (key.text)
                out[key.name] = remote->*key.text;
            else
                out[key.name] = remote->*key.flag;
        }
    return out.dump();
}

std::string ResultText() {
    GlobalValue_t state;
    if (!Globals::Read("GameManager.mystate", state)) return "";
    const std::string* name = std::get_if<std::string>(&state);
    return name ? *name : "";
}

// The file is made and kept beside the game: the scene's text, its digest and the encoding take
// longer than a frame for a big scene, and only reading the scene needs the main thread.
void StoreInBackground(const std::filesystem::path& dataDir, std::string name, std::function<std::string()> bytes) {
    RunInBackground([dataDir, name = std::move(name), bytes = std::move(bytes)] {
        std::string error;
        try {
            if (!ReplayShelf::Store(dataDir, name, bytes(), error)) Debug::LogWarning("replay not kept: " + error);
        } catch (const std::exception& e) {  // nothing may escape a worker (bad_alloc included)
            Debug::LogWarning(std::string("replay not kept: ") + e.what());
        }
    });
}

}  // namespace

MatchRecorder::MatchRecorder(Game& game, std::filesystem::path dataDir, RecordingRun run)
    : game_(game), dataDir_(std::move(dataDir)), run_(std::move(run)) {
    game_.engine().SetSceneBuildObserver([this](int index) { SceneBuilt(index); });
    focusListener_ = AppStateEvents::Subscribe([this](AppState state) { focus_ = state == AppState::Foreground; });
    DesktopCrashReporting::SetNote([this] { return CrashNote(); });
}

MatchRecorder::~MatchRecorder() {
    DesktopCrashReporting::SetNote(nullptr);
    AppStateEvents::Unsubscribe(focusListener_);
    game_.engine().SetSceneBuildObserver(nullptr);
}

void MatchRecorder::BeforeTick(float& seconds) {
    Engine& engine = game_.engine();
    // A scene load waits for this frame: the match ends with the frame before it.
    if (matchFrom_ && engine.pendingSceneIndex() >= 0) EndMatch();
    drainedBefore_ = engine.mainThread().drainedTotal();
    staged_ = {};
    staged_.deltaSeconds = seconds;
    staged_.events = ToReplayEvents(game_.input().queued());
    staged_.reachable = Application::IsNetworkReachable();
    staged_.foreground = std::exchange(focus_, std::nullopt);
    if (const int pending = engine.pendingSceneIndex(); pending >= 0)
        staged_.sceneLoad = static_cast<uint32_t>(pending);
    inTick_ = true;
    if (matchFrom_) CrashTestHook(frames_.count() - *matchFrom_ + 1);
}

void MatchRecorder::AfterTick() {
    inTick_ = false;
    if (!runStart_ || full_) return;
    staged_.answers = static_cast<uint32_t>(game_.engine().mainThread().drainedTotal() - drainedBefore_);
    if (matchFrom_ && (frames_.count() - *matchFrom_ + 1) % kCheckpointEvery == 0)
        staged_.checkpoint = CheckpointDigest(game_.engine());
    frames_.Add(staged_);
    if (frames_.count() >= kMaxRunFrames) {
        full_ = true;
        matchFrom_.reset();
        frames_ = {};
        Debug::LogWarning("replays: the run has grown too long; its later matches are not recorded");
    }
}

void MatchRecorder::SceneBuilt(int buildIndex) {
    if (!runStart_ && !inTick_) CaptureRunStart(buildIndex);
    if (matchFrom_) EndMatch();  // a load outside the frames (not expected): the match ends anyway
    if (runStart_ && !full_ && game_.engine().sceneName(buildIndex) == kMainSceneName)
        matchFrom_ = frames_.count();  // the frame running now (if any) is the match's first
}

// Before the first scene is built: what the run starts from.
void MatchRecorder::CaptureRunStart(int buildIndex) {
    Engine& engine = game_.engine();
    ReplayStart s;
    s.gameVersion = WL_VERSION_TEXT;
    s.seed = run_.seed;
    s.fps = run_.fps;
    s.randomState = engine.random().SaveState();
    s.frameCount = engine.time().frameCount;
    s.time = engine.time().time;
    s.realtime = engine.time().realtimeSinceStartup;
    s.smoothDeltaTime = engine.time().smoothDeltaTime;
    s.timeScale = engine.time().timeScale;
    s.fixedAccumulator = engine.fixedAccumulator();
    s.scene = engine.sceneName(buildIndex);
    s.wallClockMs = std::chrono::duration_cast<std::chrono::milliseconds>(WallClock::Now().time_since_epoch()).count();
    s.guest = CurrentLaunchOptions().guest;
    s.prefsJson = game_.prefs().ToJson();
    s.globalsJson = GlobalsJson();
    s.remoteJson = RemoteJson();
    s.settingsJson = run_.settingsJson;
    runStart_ = std::move(s);
}

void MatchRecorder::Finish() {
    if (matchFrom_) EndMatch();
}

std::string MatchRecorder::MatchBytes(const std::optional<ReplayEnd>& end) {
    ReplayStart start = *runStart_;
    start.matchFrom = *matchFrom_;
    return EncodeReplay(start, frames_, end);
}

void MatchRecorder::EndMatch() {
    const bool played = frames_.count() > *matchFrom_;
    if (!played) {
        matchFrom_.reset();
        return;
    }
    // What the end is made of is read now; the digest of it is taken on the worker.
    ReplayStart start = *runStart_;
    start.matchFrom = *matchFrom_;
    matchFrom_.reset();
    auto make = [start = std::move(start), frames = frames_, scene = DumpScene(game_.engine()),
                 prefs = game_.prefs().ToJson(), result = ResultText()]() mutable {
        return EncodeReplay(start, frames, ReplayEnd{EndDigest(scene, prefs), result});
    };
    const std::string name = NextName();
    lastFile_ = ReplayShelf::Folder(dataDir_) / name;
    StoreInBackground(dataDir_, name, std::move(make));
}

std::string MatchRecorder::NextName() {
    // The real clock (never the headless one): names sort by when the matches were played.
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "-%03lld-%03d", static_cast<long long>(ms), ++matchCount_ % 1000);
    return "match-" + CompactUtcText(now) + suffix + ReplayShelf::kExtension;
}

// Inside the terminate handler: the match so far, with the frame that crashed, written now.
std::string MatchRecorder::CrashNote() {
    if (!matchFrom_) return "";
    if (inTick_) frames_.Add(staged_);
    if (frames_.count() <= *matchFrom_) return "";
    const std::string name = NextName();
    const std::string crashName =
        name.substr(0, name.size() - std::strlen(ReplayShelf::kExtension)) + "-crash" + ReplayShelf::kExtension;
    std::string error;
    if (!ReplayShelf::Store(dataDir_, crashName, MatchBytes(std::nullopt), error))
        return "replay: not written: " + error + "\n";
    const std::filesystem::path file = ReplayShelf::Folder(dataDir_) / crashName;
    return "replay: " + file.string() + "\nreplay frames: " + std::to_string(frames_.count() - *matchFrom_) +
           " of the match, up to the one that crashed; play it with: woolly-lanes --headless --replay " +
           file.string() + "\n";
}

std::string MatchRecorder::MatchSoFar() {
    if (!matchFrom_ || frames_.count() <= *matchFrom_) return "";
    const ReplayEnd end{EndDigest(game_.engine(), game_.prefs().ToJson()), ResultText()};
    return MatchBytes(end);
}

}  // namespace wl
