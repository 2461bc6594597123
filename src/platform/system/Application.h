#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace wl {

/// The platform the game runs on.
enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };

/// Whether the game may use the network right now.
enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

/// Special values of Application::sleepTimeout (positive values are seconds).
struct SleepTimeout {
    /// The screen never dims while the game runs.
    static constexpr int NeverSleep = -1;
    /// The screen follows the system's own setting.
    static constexpr int SystemSetting = -2;
};

/// Application services as game components call them. Main thread only.
class Application {
public:
    Application() = delete;

    /// "Woolly Lanes".
    static std::string productName();
    /// The version text of this build.
    static std::string version();
    /// The platform of this build.
    static RuntimePlatform platform();

    /// NotReachable while the simulated outage is on, or while the real check (if used) finds no
    /// live default route; otherwise ReachableViaLocalAreaNetwork. Never waits.
    static NetworkReachability internetReachability();
    /// internetReachability() != NotReachable.
    static bool IsNetworkReachable();
    /// The simulated outage (F9, the script's "network on|off", --offline, tests).
    static void SetSimulatedOffline(bool offline);
    /// True while the simulated outage is on.
    static bool IsSimulatedOffline();
    /// Also asks the machine (default route on a live interface, checked every ~2 s in the
    /// background; no host is contacted). The desktop window turns it on; headless runs and tests
    /// leave it off so results do not depend on the machine.
    static void UseRealReachability(bool enabled);

    /// A stable identifier for this installation, kept in the data directory. A new one may still
    /// be on its way to the disk: whatever stores or sends it calls AwaitDeviceIdOnDisk first.
    static std::string deviceUniqueIdentifier();
    /// Sets the directory of all local state and reads (or creates) the device identifier there,
    /// so that no later frame touches the disk for it. Call at startup. A new identifier is
    /// written while the start goes on; KeepDeviceId waits for that write.
    static void SetDataDirectory(std::filesystem::path directory);
    /// Waits until a new device identifier is on the disk (logs when it could not be kept). The
    /// quit calls it, as it waits for the stored preferences.
    static void KeepDeviceId();
    /// Waits until a new device identifier is on the disk; for worker threads (the database's),
    /// before a record that may carry the id leaves the process, so that a crash cannot leave a
    /// record under an id the next start does not know. Returns at once when nothing is pending.
    static void AwaitDeviceIdOnDisk();
    /// Why the device identifier cannot be read ("" when it can): the start then ends, as with
    /// stored preferences that cannot be read.
    static const std::string& deviceIdError();
    /// The directory of all local state (default: the XDG data directory).
    static std::filesystem::path dataDirectory();

    /// Opens an http, https or market address in the system without waiting; anything else is
    /// refused with a warning. True when the address was handed on to be opened.
    static bool OpenURL(const std::string& url);
    /// What opens an accepted address.
    using UrlOpener = std::function<void(const std::string& url)>;
    /// Replaces the opener (the headless driver and tests record instead); nullptr restores
    /// xdg-open.
    static void SetUrlOpener(UrlOpener opener);

    /// Asks the frame loop to end the game (it runs the quit handlers).
    static void Quit();
    /// True once Quit() was called.
    static bool quitRequested();

    /// Frames per second the game asks for; -1 means the display's own rate.
    static int targetFrameRate();
    /// Sets targetFrameRate.
    static void SetTargetFrameRate(int framesPerSecond);
    /// Screen sleep time-out: seconds, SleepTimeout::NeverSleep or SleepTimeout::SystemSetting.
    static int sleepTimeout();
    /// Sets sleepTimeout (the window applies it).
    static void SetSleepTimeout(int timeout);

    /// Restores every default (and stops the real reachability check) between tests.
    static void ResetForTests();
};

}  // namespace wl
