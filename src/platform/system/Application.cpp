#include "platform/system/Application.h"

#include <future>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

#include "Version.h"
#include "platform/core/Debug.h"
#include "platform/core/ProcessState.h"
#include "platform/system/BrowserPage.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/DeviceId.h"
#include "platform/system/ReachabilityMonitor.h"
#include "platform/system/UrlPolicy.h"

namespace wl {

namespace {

struct ApplicationState {
    bool simulatedOffline = false;
    bool realReachability = false;  // else only the simulated switch decides
    std::optional<std::filesystem::path> dataDirectory;
    std::optional<std::string> deviceId;  // empty while deviceIdError says why
    std::string deviceIdError;
    std::shared_future<std::string> deviceIdKept;  // the write of a new identifier (under KeptMutex)
    Application::UrlOpener urlOpener;
    bool quitRequested = false;
    int targetFrameRate = -1;
    int sleepTimeout = SleepTimeout::SystemSetting;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// Guards deviceIdKept: the database's workers wait on it while the main thread sets and clears it.
std::mutex& KeptMutex() {
    static std::mutex mutex;
    return mutex;
}
[[maybe_unused]] const bool kTracked = ProcessState::Track(State());

ReachabilityMonitor& Monitor() {
    static ReachabilityMonitor monitor;
    return monitor;
}

}  // namespace

std::string Application::productName() { return "Woolly Lanes"; }

std::string Application::version() { return WL_VERSION_TEXT; }

RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

NetworkReachability Application::internetReachability() {
    const bool reachable = !State().simulatedOffline && (!State().realReachability || Monitor().Reachable());
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

bool Application::IsNetworkReachable() { return internetReachability() != NetworkReachability::NotReachable; }

void Application::SetSimulatedOffline(bool offline) { State().simulatedOffline = offline; }

bool Application::IsSimulatedOffline() { return State().simulatedOffline; }

// The monitor, once started, runs on for the process: a world that does without it (a replay
// watched beside the player's game) must not stop it under the other.
void Application::UseRealReachability(bool enabled) {
    State().realReachability = enabled;
    if (enabled) Monitor().Start();
}

namespace {
void LogKeepFailure(const std::string& failure) {
    if (!failure.empty()) Debug::LogError(failure);
}

// A new identifier is written (and synced) beside the rest of the start rather than before it.
// Nothing waits for it at the start: a record that carries the id waits on the database's worker
// (AwaitDeviceIdOnDisk), and the quit waits (KeepDeviceId).
void LoadDeviceId(ApplicationState& state) {
    DeviceIdLoad load = LoadDeviceIdKeepingLater(Application::dataDirectory());
    state.deviceId = std::move(load.id);
    state.deviceIdError = std::move(load.error);
    if (!load.keep) return;
#if !defined(__EMSCRIPTEN__)  // the page's few worker threads are kept for the services
    try {
        std::shared_future<std::string> kept = std::async(std::launch::async, load.keep).share();
        const std::lock_guard lock(KeptMutex());
        state.deviceIdKept = std::move(kept);
        return;
    } catch (const std::system_error&) {
        // No thread to be had: written here instead.
    }
#endif
    LogKeepFailure(load.keep());
}
}  // namespace

void Application::KeepDeviceId() {
    std::shared_future<std::string> kept;
    {
        const std::lock_guard lock(KeptMutex());
        kept = std::exchange(State().deviceIdKept, {});
    }
    if (kept.valid()) LogKeepFailure(kept.get());
}

void Application::AwaitDeviceIdOnDisk() {
    std::shared_future<std::string> kept;
    {
        const std::lock_guard lock(KeptMutex());
        kept = State().deviceIdKept;
    }
    if (kept.valid()) kept.wait();
}

std::string Application::deviceUniqueIdentifier() {
    ApplicationState& state = State();
    if (!state.deviceId) LoadDeviceId(state);
    return *state.deviceId;
}

void Application::SetDataDirectory(std::filesystem::path directory) {
    KeepDeviceId();
    // The game's own folder is made private, also when an earlier version made it readable to
    // all; a folder the player names (--data-dir) may be shared with other things and keeps its
    // mode, while the files the game writes there are made 0600 as they are written.
    std::error_code ignored;
    if (directory == std::filesystem::absolute(DefaultDataDirectory(), ignored)) {
        if (const int changed = MakeDataDirectoryPrivate(directory); changed > 0)
            Debug::Log("made " + std::to_string(changed) + " entries of " + directory.string() +
                       " private to this user");
    }
    State().dataDirectory = std::move(directory);
    LoadDeviceId(State());
}

const std::string& Application::deviceIdError() { return State().deviceIdError; }

std::filesystem::path Application::dataDirectory() {
    ApplicationState& state = State();
    if (!state.dataDirectory) state.dataDirectory = DefaultDataDirectory();
    return *state.dataDirectory;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Debug::LogWarning("Application.OpenURL: refused \"" + url + "\" (only http, https and market addresses open)");
        return false;
    }
    const std::string address = DesktopAddress(url);
    const UrlOpener& opener = State().urlOpener;
    if (opener)
        opener(address);
    else
        OpenInBrowser(address);
    return true;
}

void Application::SetUrlOpener(UrlOpener opener) { State().urlOpener = std::move(opener); }

void Application::Quit() { State().quitRequested = true; }

bool Application::quitRequested() { return State().quitRequested; }

int Application::targetFrameRate() { return State().targetFrameRate; }

void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

int Application::sleepTimeout() { return State().sleepTimeout; }

void Application::SetSleepTimeout(int timeout) { State().sleepTimeout = timeout; }

void Application::ResetForTests() {
    Monitor().Stop();
    KeepDeviceId();
    State() = ApplicationState{};
}

}  // namespace wl
