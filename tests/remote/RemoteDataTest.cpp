/*
 * Runs a RemoteData component through its start and checks where the outcome shows: in its own
 * fields, in the saved preferences, in the log and in the provider list handed to AdsManager. A
 * test prepares preferences and services, then StartRemote provides the services, creates both
 * components and ticks the engine until the chain of check, fetch and activation has run. The
 * early tests script the answers with fakes; the later ones use the desktop services with a local
 * HTTP server or a file. Preferences, log sink and service locator are process-wide, so the
 * fixture sets them up and puts them back around each test.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProcessState.h"
#include "ads/AdsManager.h"
#include "platform/core/Debug.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/Services.h"
#include "platform/services/app/FakeAppServicesCheck.h"
#include "platform/services/remote_config/FakeRemoteConfig.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsStore.h"
#include "platform/system/Application.h"
#include "remote/RemoteData.h"

namespace wl {
namespace {

// Counts SetInfos by watching what it copies: a marker provider list.
class RemoteDataTest : public ::testing::Test {
protected:
    // The folder is emptied before the store opens on it, so nothing left there by an earlier run
    // can reach the test.
    void SetUp() override {
        std::filesystem::remove_all(dir);
        store = std::make_unique<PrefsStore>(dir / "prefs.json");
        PlayerPrefs::Bind(store.get());
        test::ResetProcessWideState();
        previousSink = Debug::SetSink([this](LogLevel, const std::string& line) { log.push_back(line); });
    }
    // The sink's lambda holds this fixture's address, and PlayerPrefs holds the store's, so both
    // are detached before the fixture or the store goes. The locator is cleared as well, because
    // it was given the address of an object local to the test body.
    void TearDown() override {
        Debug::SetSink(previousSink);
        ServiceLocator::Provide(nullptr);
        PlayerPrefs::Bind(nullptr);
        store.reset();
        std::filesystem::remove_all(dir);
        test::ResetProcessWideState();
    }
    // Creates the settings object as the game does and runs frames until the queue is quiet.
    void StartRemote(Services* services) {
        // The services are in place before the components exist, so the first frame already finds
        // them. Null stands for a start without services, and then there is nothing to wait for.
        ServiceLocator::Provide(services);
        GameObject* host = GameObject::Create("AdObj");
        remote = host->AddComponent<RemoteData>();
        ads = host->AddComponent<AdsManager>();
        // As the headless driver does: before each frame, wait for the answers in flight. The
        // start sequence is a chain (check, fetch, activate), each link a frame after the last.
        for (int i = 0; i < 10; ++i) {
            if (services) services->WaitForPendingRequests(std::chrono::seconds(10));
            engine.Tick(1.0f / 60);
        }
    }
    // Matches the beginning of a line, because some messages end in a time that changes from run
    // to run. rfind with position 0 looks at the start and nowhere else.
    bool Logged(const std::string& prefix) const {
        for (const auto& line : log)
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }

    // One folder per test process: ctest runs the tests of this program side by side.
    static std::string FolderName() {
        std::string name = "wl-remote-test-" + std::to_string(::getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Left in, the slash would make a folder inside a folder: the part "WritesBack/TestMode"
        // becomes "WritesBack-TestMode".
        std::replace(name.begin(), name.end(), '/', '-');  // a parameterised test's name has one
        return name;
    }
    std::filesystem::path dir = std::filesystem::temp_directory_path() / FolderName();
    std::unique_ptr<PrefsStore> store;
    std::vector<std::string> log;
    Debug::Sink previousSink;
    Engine engine;
    RemoteData* remote = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(RemoteDataTest, FirstStartOfflineUsesDefaultsAndWritesNothing) {
    Application::SetSimulatedOffline(true);
    StartRemote(nullptr);
    EXPECT_TRUE(remote->Provider_InterAd.empty());
    EXPECT_FALSE(remote->_Can_ShowAds);
    EXPECT_TRUE(remote->Show_ShopButton);
    EXPECT_EQ(remote->Show_Rating_After, "5");
    EXPECT_EQ(remote->LB_ScoreSuffix, " ");
    EXPECT_EQ(remote->LB_Share_Title, "Woolly Lanes");
    EXPECT_EQ(remote->LB_Share_Description.rfind("Hey you! \r\n I just hit highscore in Woolly Lanes! ", 0), 0u);
    EXPECT_NE(remote->LB_Share_Description.find("\r\n\r\n🔗 \r\n🎮"), std::string::npos) << "empty store link";
    // Defaults are used but not saved, so a later start can still tell a missing key from a stored
    // one.
    EXPECT_EQ(store->ToJson(), "{}");
    EXPECT_FALSE(remote->IsFirebaseReady);
    // The offline switch is static and would outlast this test. The checks above are EXPECTs,
    // which do not return, so this line is reached even when one of them fails.
    Application::SetSimulatedOffline(false);
}

TEST_F(RemoteDataTest, CachedBooleansAreTrueOnlyForExactTrue) {
    const std::pair<const char*, bool> cases[] = {
        {"true", true}, {"True", false}, {"1", false}, {"", false}, {"false", false}};
    for (const auto& [text, expected] : cases) {
        PlayerPrefs::SetString("_Can_ShowAds", text);
        // A bare object outside any scene: no frame runs for it, so ReadCache is tested apart from
        // the fetch.
        RemoteData probe;
        probe.ReadCache();
        EXPECT_EQ(probe._Can_ShowAds, expected) << text;
    }
    // A key that holds a number instead of a text reads as absent: the table's default.
    PlayerPrefs::SetInt("_Can_ShowAds", 1);
    PlayerPrefs::SetInt("Show_ShopButton", 0);
    {
        RemoteData probe;
        probe.ReadCache();
        EXPECT_FALSE(probe._Can_ShowAds);
        EXPECT_TRUE(probe.Show_ShopButton);
    }
    PlayerPrefs::SetString("MyStoreLink", "market://details?id=x");
    RemoteData probe;
    probe.ReadCache();
    // ReadCache builds the description around the stored link, so the link has to be saved before
    // the call.
    EXPECT_NE(probe.LB_Share_Description.find("🔗 market://details?id=x\r\n"), std::string::npos);
}

TEST_F(RemoteDataTest, FetchOutcomesLogAndSettle) {
    struct Case {
        LastFetchStatus status;
        FetchFailureReason reason;
        const char* line;
        // Whether AdsManager receives the provider list although the fetch failed. A failure with
        // reason Invalid logs none of these lines and does not settle.
        bool settles;
    };
    const Case cases[] = {
        {LastFetchStatus::Pending, FetchFailureReason::Invalid, "Latest Fetch call still pending.", true},
        {LastFetchStatus::Failure, FetchFailureReason::Throttled, "Fetch throttled until ", true},
        {LastFetchStatus::Failure, FetchFailureReason::Error, "Fetch failed for unknown reason", true},
        {LastFetchStatus::Failure, FetchFailureReason::Invalid, nullptr, false},
    };
    for (const auto& c : cases) {
        MainThreadQueue& queue = engine.mainThread();
        Services services = MakeFakeServices(queue);
        // The cast holds because MakeFakeServices fills in the fakes; it would not be valid on the
        // result of MakeDesktopServices.
        auto& config = static_cast<FakeRemoteConfig&>(*services.remoteConfig);
        ConfigInfo info;
        info.lastFetchStatus = c.status;
        info.lastFailureReason = c.reason;
        config.SetFetchAnswer(FetchTaskResult::Faulted, info);
        // Without this, a line logged by an earlier case could satisfy Logged for this one.
        log.clear();
        PlayerPrefs::SetString("Provider_InterAd", "AdMob,None");
        StartRemote(&services);
        if (c.line) {
            EXPECT_TRUE(Logged(c.line)) << c.line;
        }
        EXPECT_EQ(ads->InterAd_Provider, c.settles ? "AdMob,None" : "") << "settled with the cached values";
        EXPECT_TRUE(remote->IsFirebaseReady);
        // The fallback "absent" tells a key that was not written from one written as "false".
        EXPECT_EQ(PlayerPrefs::GetString("_Can_ShowAds", "absent"), "absent") << "nothing written back";
        // The object is destroyed and a frame run while this round's services still exist; the
        // next round creates its own pair of components.
        Destroy(remote->gameObject());
        engine.Tick(1.0f / 60);
    }
}

TEST_F(RemoteDataTest, DependencyCheckFailureStopsEverything) {
    Services services = MakeFakeServices(engine.mainThread());
    static_cast<FakeAppServicesCheck&>(*services.appCheck).SetStatus(DependencyStatus::Unavailable);
    PlayerPrefs::SetString("Provider_InterAd", "AdMob,None");
    StartRemote(&services);
    EXPECT_FALSE(remote->IsFirebaseReady);
    // The chain ends at its first link. A failed fetch still settles with the cached list, but a
    // failed check leaves even the stored "AdMob,None" unused.
    EXPECT_EQ(static_cast<FakeRemoteConfig&>(*services.remoteConfig).FetchCount(), 0);
    EXPECT_EQ(ads->InterAd_Provider, "") << "no settling at all";
}

// With and without the test mode: only the test mode swaps in the test ad units, the collapsible
// banner's among them.
class RemoteDataTestMode : public RemoteDataTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RemoteDataTestMode, SuccessfulFetchAppliesTheModeAndWritesBack) {
    const bool testMode = GetParam();
    Services services = MakeFakeServices(engine.mainThread());
    ConfigInfo info;
    info.lastFetchStatus = LastFetchStatus::Success;
    static_cast<FakeRemoteConfig&>(*services.remoteConfig)
        .SetFetchAnswer(FetchTaskResult::Completed, info,
                        {{"_TestMode", testMode ? "true" : "false"},
                         {"Banner_IsCollapsible", "true"},
                         {"AdMob_BannerId", "real-banner"},
                         {"AdMob_InterId", "real-inter"},
                         {"AdMob_Test_Android_InterID", "test-inter"},
                         {"AdMob_Test_Android_BannerID", "test-banner"},
                         {"AdMob_Test_Android_CollapsibleBannerID", "test-collapsible"},
                         {"Provider_InterAd", "Zentra,None"},
                         {"_Can_ShowAds", "true"},
                         {"Opponent_Policy", "clever"},
                         {"InputName_Text", "Line one\r\nline two 🐑"}});
    StartRemote(&services);
    EXPECT_TRUE(Logged("Fetch completed successfully!"));
    EXPECT_TRUE(Logged("Remote data loaded and ready (last fetch time "));
    // Both modes get the same document apart from _TestMode. With it on, AdMob_BannerId takes
    // "test-collapsible" and not "test-banner", because Banner_IsCollapsible is true. The chosen
    // id also replaces the fetched one in the preferences, so the cache holds the unit in use.
    const char* banner = testMode ? "test-collapsible" : "real-banner";
    EXPECT_EQ(remote->AdMob_InterId, testMode ? "test-inter" : "real-inter");
    EXPECT_EQ(remote->AdMob_BannerId, banner);
    EXPECT_EQ(ads->InterAd_Provider, "Zentra,None");
    EXPECT_EQ(PlayerPrefs::GetString("AdMob_BannerId"), banner);
    EXPECT_EQ(PlayerPrefs::GetString("_Can_ShowAds"), "true");
    // The first offline start shows this button by default, yet after a successful fetch a missing
    // key is stored as "false": a fetched document replaces the defaults and is not merged with
    // them.
    EXPECT_EQ(PlayerPrefs::GetString("Show_ShopButton"), "false")
        << "a key the document lacks takes the service's value";

    // A second object that shares nothing with the first but the preferences, so whatever it reads
    // has been through the store, line break and emoji included.
    RemoteData cached;  // the next start, offline: the fetched values from the cache
    cached.ReadCache();
    EXPECT_EQ(cached.InputName_Text, "Line one\r\nline two 🐑");
    EXPECT_TRUE(cached._Can_ShowAds);
    EXPECT_EQ(cached.Opponent_Policy, "clever") << "the remotely chosen opponent holds for an offline start";
}

// Bool() supplies false and true. The names returned here become part of the test name, and so of
// the folder name.
INSTANTIATE_TEST_SUITE_P(Modes, RemoteDataTestMode, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "TestMode" : "LiveMode"; });

TEST_F(RemoteDataTest, DefaultDocumentServedOverHttpIsApplied) {
    httplib::Server server;
    server.Get("/config.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"_Can_ShowAds": "true", "Provider_Banner": "AdMob,None", "Show_Rating_After": 3})",
                        "application/json");
    });
    // The port is bound before the serving thread starts, because the URL needs its number.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    ServiceSettings settings;
    settings.remoteConfigUrl = "http://127.0.0.1:" + std::to_string(port) + "/config.json";
    settings.fetchTimeoutSeconds = 5;
    Services services = MakeDesktopServices(settings, dir, engine.mainThread());
    StartRemote(&services);
    // stop() makes listen_after_bind return, so that join() can finish; a std::thread still
    // joinable when it is destroyed would end the process.
    server.stop();
    serving.join();
    EXPECT_TRUE(remote->_Can_ShowAds);
    // The document holds the number 3, and the field receives it as text.
    EXPECT_EQ(remote->Show_Rating_After, "3");
    EXPECT_EQ(PlayerPrefs::GetString("Provider_Banner"), "AdMob,None");
}

// A document the game cannot use, fetched from the network or a file, is a failed fetch: the
// process goes on and the cached values stay what they were.
TEST_F(RemoteDataTest, AnUnusableDocumentKeepsTheCachedValues) {
    PlayerPrefs::SetString("InterIntervalTime", "45");
    PlayerPrefs::SetString("Provider_Banner", "AdMob,None");
    // Three ways to be unusable: valid JSON that is not an object, an object without its closing
    // brace, and balanced brackets nested 100000 deep. The second has a complete InterIntervalTime
    // of 12 before the break, so a reader that applied values as it went would leave 12 where 45
    // is expected.
    const std::string documents[] = {
        R"(["InterIntervalTime", 1])",
        R"({"InterIntervalTime": 12, "Provider_Banner": "Zentra")",
        std::string(100000, '[') + std::string(100000, ']'),
    };
    for (const std::string& document : documents) {
        SCOPED_TRACE(document.substr(0, 40));
        // SetUp removed the folder, so the test makes it itself and does not rely on the store
        // having done so.
        std::filesystem::create_directories(dir);
        const auto file = dir / "remote.json";
        // The unnamed stream is destroyed at the end of this statement, which closes the file
        // before the service reads it.
        std::ofstream(file) << document;
        ServiceSettings settings;
        settings.remoteConfigUrl = file.string();
        Services services = MakeDesktopServices(settings, dir, engine.mainThread());
        log.clear();
        StartRemote(&services);
        EXPECT_TRUE(Logged("Fetch failed for unknown reason"));
        EXPECT_EQ(remote->InterIntervalTime, "45");
        EXPECT_EQ(PlayerPrefs::GetString("Provider_Banner"), "AdMob,None");
        // The locator lets go of this round's services before they leave scope at the end of the
        // loop body.
        ServiceLocator::Provide(nullptr);
        engine.Destroy(remote->gameObject());
        engine.Tick(1.0f / 60);
    }
}

// One value beyond the reader's bounds costs only itself: it reads as missing, the rest applies.
TEST_F(RemoteDataTest, AValueBeyondTheBoundsIsLeftOutAndTheRestApplies) {
    PlayerPrefs::SetString("Provider_Banner", "AdMob,None");
    // 1e999 is past the range of a double, whose largest value is about 1.8e308, and the value of
    // "a" is nested 100000 deep. At the top level that nesting fails the whole document; here it
    // costs one key. Provider_Banner comes last, so the reader has to get past both to reach it.
    const std::string document = R"({"InterIntervalTime": 1e999, "a": )" + std::string(100000, '[') +
                                 std::string(100000, ']') + R"(, "Provider_Banner": "Zentra"})";
    std::filesystem::create_directories(dir);
    const auto file = dir / "remote.json";
    std::ofstream(file) << document;
    ServiceSettings settings;
    settings.remoteConfigUrl = file.string();
    Services services = MakeDesktopServices(settings, dir, engine.mainThread());
    log.clear();
    StartRemote(&services);
    EXPECT_FALSE(Logged("Fetch failed for unknown reason"));
    // The stored list was "AdMob,None", so "Zentra" here and in the preferences shows that the
    // document was applied and written back, not that the cache was kept.
    EXPECT_EQ(remote->Provider_Banner, "Zentra");
    EXPECT_EQ(PlayerPrefs::GetString("Provider_Banner"), "Zentra");
    ServiceLocator::Provide(nullptr);
    engine.Destroy(remote->gameObject());
    engine.Tick(1.0f / 60);
}

}  // namespace
}  // namespace wl
