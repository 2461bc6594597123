/*
 * Tests the process-wide state behind Application's static functions: which addresses it opens,
 * how the device id is made and stored, how reachability is decided and what a reset restores. As
 * that state outlives a single test, the fixture resets it before and after each one. The device
 * id tests point the data directory into a scratch folder, ask for the id and compare it with the
 * file and the log. ReachabilityMonitor is tested on its own, with a check function passed in.
 */
#include "platform/system/Application.h"

#include <gtest/gtest.h>

#include <thread>

#include "Version.h"
#include "platform/storage/LogCapture.h"
#include "platform/storage/ScratchDir.h"
#include "platform/system/ReachabilityMonitor.h"

namespace wl {
namespace {

using test::LogCapture;
using test::ReadText;
using test::ScratchDir;
using test::WriteText;

// Capitals fail here on purpose of the comparison: a newly made id is lowercase, while a stored id
// may contain capitals and is still accepted.
bool IsLowerHexId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override { Application::ResetForTests(); }
    // Runs while dir_ still exists, since the fixture's members are destroyed only after TearDown.
    void TearDown() override { Application::ResetForTests(); }
    ScratchDir dir_;
};

struct UrlCase {
    std::string url;
    std::string opened;  // what the system is asked to open; empty: refused
};

TEST_F(ApplicationTest, OpensOnlyWebAndStoreAddresses) {
    // Accepted web addresses pass through unchanged, capitals included. The refusals include near
    // misses of accepted schemes: a single slash, an extra letter, a leading space, nothing after
    // the slashes. A blank or line break further on also refuses an address that starts well.
    const std::vector<UrlCase> cases = {
        {"https://example.com/privacy", "https://example.com/privacy"},
        {"http://example.com", "http://example.com"},
        // A desktop has no store app: a store link opens the store's web page for the same app.
        {"market://details?id=com.example.woolly", "https://play.google.com/store/apps/details?id=com.example.woolly"},
        {"HTTPS://Example.com", "HTTPS://Example.com"},  // schemes are case-insensitive
        {"Market://details?id=x", "https://play.google.com/store/apps/details?id=x"},
        {"market://search?q=sheep", "https://play.google.com/store/search?q=sheep"},
        {"", ""},
        {"http://", ""},
        {"https://", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"ftp://example.com", ""},
        {"mailto:someone@example.com", ""},
        {"example.com", ""},
        {"https:/example.com", ""},
        {"httpss://example.com", ""},
        {"market:details?id=x", ""},
        {" https://example.com", ""},
        {"https://example.com/a b", ""},
        {"https://example.com\n--help", ""},
    };
    for (const UrlCase& c : cases) {
        std::vector<std::string> opened;
        // Records the address in place of launching anything. The opener refers to this pass's
        // list, so it has to be set anew in each pass before OpenURL is called.
        Application::SetUrlOpener([&opened](const std::string& url) { opened.push_back(url); });
        const LogCapture log;
        Application::OpenURL(c.url);
        EXPECT_EQ(opened, c.opened.empty() ? std::vector<std::string>{} : std::vector{c.opened})
            << "\"" << c.url << "\"";
        // A refusal is never silent: it logs exactly one warning, and an opened address logs none.
        EXPECT_EQ(log.Lines(LogLevel::Warning).size(), c.opened.empty() ? 1u : 0u) << "\"" << c.url << "\"";
    }
}

TEST_F(ApplicationTest, DeviceIdIsCreatedOnceAndKeptInTheDataDirectory) {
    Application::SetDataDirectory(dir_ / "data");
    const std::string id = Application::deviceUniqueIdentifier();
    EXPECT_TRUE(IsLowerHexId(id)) << id;
    EXPECT_EQ(Application::deviceUniqueIdentifier(), id);
    // The id is handed out while it is written; whatever stores it waits on its worker thread.
    std::thread([] { Application::AwaitDeviceIdOnDisk(); }).join();
    EXPECT_EQ(ReadText(dir_ / "data" / "device_id"), id);

    // The reset forgets the id held in memory and the data directory, so the directory is set
    // again and the id can only come from the file.
    Application::ResetForTests();
    Application::SetDataDirectory(dir_ / "data");
    EXPECT_EQ(Application::deviceUniqueIdentifier(), id) << "a new run reads the same id back";

    // No reset this time: changing the directory must by itself drop the id remembered for the old
    // one.
    Application::SetDataDirectory(dir_ / "other");
    EXPECT_NE(Application::deviceUniqueIdentifier(), id) << "another installation gets its own id";
}

struct IdFileCase {
    const char* what;
    std::string content;
    // True when the id in the file must be returned as it stands, false when a new one must
    // replace it with one warning.
    bool kept;
};

TEST_F(ApplicationTest, DeviceIdFileThatHoldsNoIdIsReplacedWithAWarning) {
    // Capitals in the second half show that a stored id is returned as written, not turned to
    // lowercase.
    const std::string valid = "0123456789abcdef0123456789ABCDEF";
    // An id is exactly 32 hex digits, so 31 and 33 are both refused, as are two valid ids with a
    // space between them. A trailing newline is tolerated.
    const std::vector<IdFileCase> cases = {
        {"valid", valid, true},
        {"valid with newline", valid + "\n", true},
        {"empty", "", false},
        {"text", "not an identifier", false},
        {"too short", valid.substr(1), false},
        {"too long", valid + "0", false},
        {"not hex", std::string(32, 'z'), false},
        {"two ids", valid + " " + valid, false},
    };
    for (const IdFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDir data;
        WriteText(data / "device_id", c.content);
        // SetUp runs once for the whole test, so each case needs its own reset or it would start
        // with the state of the case before.
        Application::ResetForTests();
        const LogCapture log;
        Application::SetDataDirectory(data.path());
        const std::string id = Application::deviceUniqueIdentifier();
        // The file is read right after this, so the new id must be on disk when the call returns.
        Application::KeepDeviceId();  // as the quit does
        EXPECT_EQ(log.Lines(LogLevel::Warning).size(), c.kept ? 0u : 1u);
        if (c.kept) {
            EXPECT_EQ(id, valid);
        } else {
            EXPECT_TRUE(IsLowerHexId(id)) << id;
            EXPECT_EQ(ReadText(data / "device_id"), id);
        }
    }
}

TEST_F(ApplicationTest, DeviceIdThatCannotBeWrittenStillHoldsForThisRun) {
    WriteText(dir_ / "blocker", "a file where the data directory should be");
    const LogCapture log;
    Application::SetDataDirectory(dir_ / "blocker" / "data");
    const std::string id = Application::deviceUniqueIdentifier();
    EXPECT_TRUE(IsLowerHexId(id)) << id;
    EXPECT_EQ(Application::deviceUniqueIdentifier(), id);
    Application::KeepDeviceId();  // as the quit does
    // Counted only after KeepDeviceId, because the id is handed out before its write has finished.
    // Two requests and the final keep still add up to one error.
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
}

TEST_F(ApplicationTest, SimulatedOutageSwitchesReachability) {
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::SetSimulatedOffline(true);
    EXPECT_TRUE(Application::IsSimulatedOffline());
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_FALSE(Application::IsNetworkReachable());
    Application::SetSimulatedOffline(false);
    EXPECT_TRUE(Application::IsNetworkReachable());
}

// The route check itself is the route table's (its own tests); the monitor keeps its answer.
TEST(ReachabilityMonitor, KeepsTheChecksAnswerWhileRunningAndReadsReachableWhenStopped) {
    for (const bool live : {true, false}) {
        SCOPED_TRACE(live ? "live route" : "no route");
        // The monitor takes its check as a function, so both answers can be tested whatever
        // network the machine has.
        ReachabilityMonitor monitor([live] { return live; });
        EXPECT_TRUE(monitor.Reachable()) << "not started";
        monitor.Start();
        // Start must have the first answer before it returns; otherwise the "no route" pass would
        // still read the reachable state from before the start.
        EXPECT_EQ(monitor.Reachable(), live) << "checked once at the start";
        monitor.Stop();
        EXPECT_TRUE(monitor.Reachable());
    }
}

TEST_F(ApplicationTest, RealCheckAddsToTheSimulatedSwitch) {
    Application::UseRealReachability(true);
    Application::SetSimulatedOffline(true);
    EXPECT_FALSE(Application::IsNetworkReachable()) << "the simulated outage wins over a live route";
    // The real check goes off before the switch does, so the last expectation does not depend on
    // the machine's own route. For the same reason nothing is expected of the real check alone.
    Application::UseRealReachability(false);
    Application::SetSimulatedOffline(false);
    EXPECT_TRUE(Application::IsNetworkReachable()) << "without the real check only the switch decides";
}

TEST_F(ApplicationTest, ResetForTestsRestoresEveryDefault) {
    EXPECT_EQ(Application::productName(), "Woolly Lanes");
    EXPECT_EQ(Application::version(), WL_VERSION_TEXT);
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    // Moves each setting away from its default first, so the checks after the reset cannot pass on
    // values that never changed.
    Application::SetDataDirectory(dir_.path());
    Application::SetSimulatedOffline(true);
    Application::Quit();
    Application::SetTargetFrameRate(60);
    Application::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_TRUE(Application::quitRequested());

    Application::ResetForTests();

    EXPECT_FALSE(Application::quitRequested());
    EXPECT_FALSE(Application::IsSimulatedOffline());
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::SystemSetting);
    // Only a difference is checked, since the default directory depends on the environment.
    EXPECT_NE(Application::dataDirectory(), dir_.path());
}

}  // namespace
}  // namespace wl
