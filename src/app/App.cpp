#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/CommandLine.h"
#include "app/DumpOutput.h"
#include "app/FrameDriver.h"
#include "app/Game.h"
#include "app/MatchRecorder.h"
#include "app/MatchSeries.h"
#include "app/ReplayPlayback.h"
#include "app/SceneDump.h"
#include "app/ScriptRunner.h"
#include "app/ScriptTargets.h"
#include "app/ScriptedRun.h"
#include "platform/core/Debug.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/RenderSystem.h"
#include "platform/replay/ReplayCodec.h"
#include "platform/replay/ReplayDataDir.h"
#include "platform/replay/WatchAgain.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/services/app/CrashReporting.h"
#include "platform/services/signin/OidcCrypto.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PrefsStore.h"
#include "platform/system/Application.h"
#include "platform/system/BrowserPage.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/WallClock.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"

namespace wl {

namespace {

/// The date a headless run starts on: 2026-01-01 00:00:00 UTC.
constexpr WallClock::TimePoint kHeadlessDate{std::chrono::seconds(1767225600)};

int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "woolly-lanes: %s\n", Debug::Printable(message).c_str());
    return status;
}

// The whole script, parsed before anything runs so that a bad line costs nothing. Returns the
// exit status of a script that cannot run (its message printed), or kExitOk.
int LoadScript(const std::string& file, std::vector<ScriptCommand>& commands) {
    std::string readError;
    const auto text = ReadFileText(file, readError, kDefaultReadLimit, FileKinds::Streams);
    if (!text)
        return Fail(kExitBadInput, "--script: cannot read " + file + (readError.empty() ? "" : ": " + readError));
    ScriptParseResult parsed = ParseScript(*text);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n", Debug::Printable(parsed.error).c_str());
        return kExitBadInput;
    }
    commands = std::move(parsed.commands);
    return kExitOk;
}

// The platform's side of the start: where local state lives and how the network is judged.
void SetUpApplication(const CommandLine& o) {
    // Absolute, so that addresses and paths made from it mean the same wherever they are used.
    Application::SetDataDirectory(
        std::filesystem::absolute(o.dataDir.empty() ? DefaultDataDirectory() : std::filesystem::path(o.dataDir)));
    Application::UseRealReachability(!o.headless);
    Application::SetSimulatedOffline(o.offline);
    if (o.headless) {
        Application::SetUrlOpener([](const std::string& url) { Debug::Log("headless: not opening " + url); });
        // Headless results must not depend on when they run: the date starts at a fixed instant
        // and moves with the game's time.
        WallClock::SetSource([] {
            const double seconds = Engine::HasCurrent() ? Engine::Current().time().time : 0.0;
            return kHeadlessDate +
                   std::chrono::duration_cast<WallClock::TimePoint::duration>(std::chrono::duration<double>(seconds));
        });
    } else {
        Application::SetTargetFrameRate(o.fps);
    }
    Debug::SetQuietInfo(o.headless);  // keeps standard error readable for tools
}

uint32_t ChooseSeed(const CommandLine& o) {
    if (o.seed) return *o.seed;
    if (o.headless) return 1;
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Why the run cannot have the scenes it asks for, or "".
std::string CheckScenes(const Game& game, const CommandLine& o) {
    if (!o.scene.empty() && !game.HasScene(o.scene)) return "--scene: no scene named '" + o.scene + "'";
    if (o.matches > 0 && !game.HasScene(kMainSceneName))
        return std::string("--matches: this build has no scene named '") + kMainSceneName + "'";
    return "";
}

// Scene dump first, then the prefs dump, as the run's last output.
int WriteEndDumps(Game& game, const CommandLine& o) {
    int status = kExitOk;
    std::string error;
    if (!o.dumpScene.empty() && !WriteDump(o.dumpScene, SceneDumpText(game.engine()), error))
        status = Fail(kExitFailure, "--dump-scene: " + error);
    if (!o.dumpPrefs.empty() && !WriteDump(o.dumpPrefs, game.prefs().ToJson(), error))
        status = Fail(kExitFailure, "--dump-prefs: " + error);
    return status;
}

// How the frames of a run ended: kExitOk, or the status and message of a script that failed.
struct FramesOutcome {
    int status = kExitOk;
    std::string error;
};

// The frames of the run: a match series, or the script and the run length; then `done`.
void PlayFrames(Game& game, const CommandLine& o, uint32_t seed, std::vector<ScriptCommand> commands, FrameTap* tap,
                MatchRecorder* recorder, std::optional<long> replayFrames, std::function<void(FramesOutcome)> done) {
    // Kept for the whole run: in the browser the frames run after this returns.
    // A fast-forward needs frames of a fixed length: the same seed then plays the same match.
    const bool fixed = o.headless || o.fastForward > 1;
    auto driver = std::make_shared<FrameDriver>(game, fixed ? o.fps : 0, o.fastForward);
    if (o.autoplay) driver->EnableAutoplay(seed, o.autoplayStrategy.value_or(AutoplayStrategy::Bot));
    driver->SetTap(tap);
    // The result screens' "Replay": the match so far, watched in this window.
    if (recorder) WatchAgain::SetPlayer([d = driver.get(), recorder] { d->Watch(recorder->MatchSoFar()); });
    done = [done = std::move(done)](FramesOutcome outcome) {
        WatchAgain::SetPlayer(nullptr);
        done(std::move(outcome));
    };
    if (o.matches > 0) {
        PlayMatchSeries(*driver, game, o.matches);
        done({});
        return;
    }
    auto script = std::make_shared<ScriptRunner>(std::move(commands), driver->lastFrameSeconds());
    const RunLength length = replayFrames ? RunLength{replayFrames, std::nullopt} : RunLength{o.frames, o.seconds};
    RunScripted(*driver, game, o.scriptFile.empty() ? nullptr : script.get(), length,
                [driver, script, done = std::move(done)](std::string error) {
                    if (error.empty()) return done({});
                    // A dump the script could not write is a failure outside the input, as with --dump-prefs.
                    done({script->failedOutside() ? kExitFailure : kExitBadInput, std::move(error)});
                });
}

// After the frames: the screenshot, the quit and the dumps. Returns the exit status.
int FinishRun(Game& game, const CommandLine& o, const FramesOutcome& frames) {
    if (frames.status != kExitOk) {
        std::fprintf(stderr, "%s\n", Debug::Printable(frames.error).c_str());
        game.Abandon();
        return frames.status;
    }
    int status = kExitOk;
    if (!o.screenshot.empty() && !game.render()->Screenshot(o.screenshot))
        status = Fail(kExitFailure, "--screenshot: cannot write " + o.screenshot);
    game.Quit();
    if (const std::string error = game.prefs().LastSaveError(); !error.empty())
        status = Fail(kExitFailure, "the stored preferences could not be saved: " + error);
    return std::max(status, WriteEndDumps(game, o));
}

// A replay file read and checked, and the data directory it plays in, removed when the run is over
// (in the browser that is after Run has returned).
struct ReplayRun {
    Replay replay;
    ReplayDataDir dir;
    ReplayRun(Replay r, ReplayDataDir d) : replay(std::move(r)), dir(std::move(d)) {}
    ~ReplayRun() { ReleaseReplayDataDir(dir); }
    ReplayRun(const ReplayRun&) = delete;
    ReplayRun& operator=(const ReplayRun&) = delete;
};

// What the run keeps until its end. Held on the heap: in the browser the frames, and the end of the
// run, come after Run has returned to the page.
struct RunState {
    std::shared_ptr<const ReplayRun> replay;  // first: the game and its playback go before it
    CommandLine options;
    std::unique_ptr<Game> game;
    std::unique_ptr<MatchRecorder> recorder;   // every run but a replay records its matches
    std::unique_ptr<ReplayPlayback> playback;  // a replay's run
    int status = kExitOk;
};

// A replay's verdict once its frames have run: kExitOk, or the mismatch (printed) as a failure.
int CheckReplay(const ReplayPlayback& playback) {
    if (!playback.error().empty()) return Fail(kExitFailure, "--replay: " + playback.error());
    if (playback.skipped()) return kExitOk;
    if (std::string error = playback.CheckEnd(); !error.empty()) return Fail(kExitFailure, "--replay: " + error);
    return kExitOk;
}

// The service settings file's text, kept in each replay (its settings were read already).
std::string SettingsText(const std::string& file) {
    if (file.empty()) return "";
    std::string ignored;
    return ReadFileText(file, ignored, kDefaultReadLimit, FileKinds::Streams).value_or("");
}

// A fault in a match started directly (tests, tools) leaves a report too, and with it its replay.
void ReportCrashes() {
    if (Services* services = ServiceLocator::Get(); services && services->crashReporting)
        services->crashReporting->ReportUncaughtExceptionsAsFatal(true);
}

int Run(const CommandLine& o, std::vector<ScriptCommand> commands, std::shared_ptr<const ReplayRun> replayRun) {
    const Replay* replay = replayRun ? &replayRun->replay : nullptr;
    SetUpApplication(o);
    // A new identity would orphan the player's leaderboard record: nothing starts, nothing is replaced.
    if (const std::string& error = Application::deviceIdError(); !error.empty()) return Fail(kExitFailure, error);
    std::unique_ptr<DesktopWindow> window;
    if (!o.headless && !(window = DesktopWindow::Open())) return Fail(kExitFailure, "no window could be opened");
    const uint32_t seed = ChooseSeed(o);
    auto run = std::make_shared<RunState>();
    run->replay = std::move(replayRun);
    run->options = o;
    run->game = std::make_unique<Game>(std::move(window), seed, Application::dataDirectory());
    Game& game = *run->game;
    // Starting with defaults would later save them over the player's progress.
    if (const std::string& error = game.prefs().loadError(); !error.empty())
        return Fail(kExitFailure, "stored preferences: " + error);
    if (std::string error = CheckScenes(game, o); !error.empty()) return Fail(kExitBadInput, error);
    FrameTap* tap = nullptr;
    if (replay) {
        run->playback = std::make_unique<ReplayPlayback>(game, *replay);
        if (std::string error = run->playback->Start(); !error.empty())
            return Fail(kExitBadInput, "--replay: " + error);
        tap = run->playback.get();
    } else {
        // Before the first scene is built, so that a run that starts with the match records it.
        run->recorder = std::make_unique<MatchRecorder>(
            game, Application::dataDirectory(),
            RecordingRun{seed, o.headless || o.fastForward > 1 ? o.fps : 0, SettingsText(o.configFile)});
        tap = run->recorder.get();
        if (!o.scene.empty()) ReportCrashes();
        game.StartScene(o.scene);
    }
    ExposeToPage("scene", [&game] { return SceneDumpText(game.engine()); });
    ExposeToPage("targets", [&game] { return ScriptTargetsJson(game.engine()); });
    // The match being played, as a replay that ends now (base64url: the page reads text).
    if (MatchRecorder* recorder = run->recorder.get())
        ExposeToPage("replay", [recorder] { return Base64UrlEncode(recorder->MatchSoFar()); });

    const std::optional<long> replayFrames =
        replay ? std::optional<long>(static_cast<long>(replay->frames.size())) : std::nullopt;
    PlayFrames(game, run->options, seed, std::move(commands), tap, run->recorder.get(), replayFrames,
               [run](const FramesOutcome& frames) {
                   ExposeToPage("scene", nullptr);
                   ExposeToPage("targets", nullptr);
                   ExposeToPage("replay", nullptr);
                   if (run->recorder) run->recorder->Finish();  // its end is the last frame's, before the quit
                   const int verdict = run->playback ? CheckReplay(*run->playback) : kExitOk;
                   run->status = std::max(verdict, FinishRun(*run->game, run->options, frames));
               });
    return run->status;
}

// Plays a replay file: read whole and checked before anything runs, then the match in a data
// directory of its own with the recorded start state and settings.
int RunReplay(CommandLine o) {
    std::string readError;
    // Only plain files: a FIFO with no writer would hang the start.
    const auto bytes = ReadFileText(o.replayFile, readError, ReplayLimits::kMaxFileBytes, FileKinds::RegularOnly);
    if (!bytes)
        return Fail(kExitBadInput,
                    "--replay: cannot read " + o.replayFile + (readError.empty() ? "" : ": " + readError));
    ReplayReadResult read = DecodeReplay(*bytes);
    if (!read.error.empty()) return Fail(kExitBadInput, "--replay: " + o.replayFile + ": " + read.error);
    const ReplayStart& start = read.replay.start;
    ServiceSettingsResult settings;
    if (!start.settingsJson.empty())
        settings = ParseServiceSettings(start.settingsJson, "the replay's service settings");
    if (!settings.error.empty()) return Fail(kExitBadInput, "--replay: " + settings.error);
    std::string dirError;
    std::optional<ReplayDataDir> dir = PrepareReplayDataDir(o.dataDir, start.prefsJson, dirError);
    if (!dir) return Fail(kExitBadInput, "--replay: " + dirError);
    LaunchOptions& launch = CurrentLaunchOptions();
    launch.guest = start.guest;
    launch.offline = !read.replay.frames.empty() && !read.replay.frames.front().reachable;
    launch.services = settings.settings;
    o.dataDir = dir->path.string();
    o.seed = start.seed;
    o.fps = start.fps > 0 ? start.fps : 60;
    o.offline = launch.offline;
    return Run(o, {}, std::make_shared<const ReplayRun>(std::move(read.replay), std::move(*dir)));
}

}  // namespace

int RunApp(const std::vector<std::string>& args) {
    const CommandLineResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) return Fail(kExitBadInput, parsed.error);
    const CommandLine& o = parsed.options;
    if (o.help) {
        std::fputs(UsageText(), stdout);
        return kExitOk;
    }
    if (o.autoplay && !HasAutoplayBot()) return Fail(kExitBadInput, "--autoplay: this build has no autoplay bot yet");
    if (!o.replayFile.empty()) return RunReplay(o);

    std::vector<ScriptCommand> commands;
    if (!o.scriptFile.empty())
        if (const int status = LoadScript(o.scriptFile, commands); status != kExitOk) return status;
    const ServiceSettingsResult settings = LoadServiceSettings(o.configFile);
    if (!settings.error.empty()) return Fail(kExitBadInput, "--config: " + settings.error);

    LaunchOptions& launch = CurrentLaunchOptions();
    launch.guest = o.guest || o.matches > 0;
    launch.autoplay = o.autoplay;
    launch.offline = o.offline;
    launch.services = settings.settings;
    return Run(o, std::move(commands), nullptr);
}

}  // namespace wl
