/*
 * Checks desktop and fake services around the rule that answers wait in a MainThreadQueue and
 * reach their handlers when it is drained. The tests start a request, see that nothing has
 * arrived, drain, and then look at the outcome. One test instead follows how the database root and
 * its child paths are built from the settings.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/services/ServiceTestSupport.h"
#include "platform/services/Services.h"
#include "platform/services/app/DesktopAppServicesCheck.h"
#include "platform/services/app/FakePushMessaging.h"
#include "platform/services/remote_config/DesktopRemoteConfig.h"
#include "platform/services/remote_config/FakeRemoteConfig.h"

namespace wl {
namespace {

TEST(ServicesTest, DependencyCheckAnswersWhatTheSettingsSayOnTheNextDrain) {
    for (const bool available : {true, false}) {
        MainThreadQueue queue;
        DesktopAppServicesCheck check(available, queue);
        std::optional<int> status;
        check.CheckAndFixDependencies([&](int s) { status = s; });
        EXPECT_FALSE(status.has_value());
        // An answer waiting in the queue no longer counts as pending, so zero here does not mean
        // the handler has run.
        EXPECT_EQ(check.PendingRequests(), 0);
        queue.Drain();
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(DependencyStatusName(*status), available ? "Available" : "Unavailable");
        EXPECT_EQ(*status == DependencyStatus::Available, available);
    }
}

TEST(ServicesTest, DatabaseRootIsTheConfiguredAddressOrTheLocalStore) {
    test::TempDir data;
    MainThreadQueue queue;
    ServiceSettings remote;
    remote.databaseUrl = "https://wl-test.example.com/";
    // The trailing slash of the address is dropped, so that appending "/leaderboard" gives one
    // slash. Without an address the root is the "database" folder in the data directory.
    const struct {
        ServiceSettings settings;
        std::string root;
    } cases[] = {{remote, "https://wl-test.example.com"}, {ServiceSettings{}, (data.Path() / "database").string()}};
    for (const auto& c : cases) {
        // The services are a temporary that ends with this statement; the reference is used after
        // that.
        const DatabaseReference root = MakeDesktopServices(c.settings, data.Path(), queue).database->RootReference();
        EXPECT_EQ(root.Location(), c.root);
        EXPECT_EQ(root.Child("leaderboard").Child("device-1").Location(), c.root + "/leaderboard/device-1");
        // Leading, doubled and trailing slashes vanish from the path.
        EXPECT_EQ(root.Child("/leaderboard//device-1/").path, "leaderboard/device-1");
        EXPECT_EQ(root.Child(""), root);
    }
}

TEST(ServicesTest, AnswerOfADestroyedServiceIsDropped) {
    test::TempDir dir;
    std::ofstream(dir.Path() / "rc.json") << "{}";
    MainThreadQueue queue;
    auto config = std::make_unique<DesktopRemoteConfig>(RemoteConfigSource{(dir.Path() / "rc.json").string()}, queue);
    bool answered = false;
    config->Fetch(0, [&](FetchTaskResult) { answered = true; });
    // WaitFor rather than DrainUntil: the fetch must finish while its answer stays undelivered in
    // the queue.
    ASSERT_TRUE(test::WaitFor([&] { return config->PendingRequests() == 0; }));
    // Destroyed between queuing and draining. The flag outlives the service, so a late delivery
    // would show up as a failed check.
    config.reset();
    queue.Drain();
    EXPECT_FALSE(answered);
}

TEST(ServicesTest, FakesAnswerAsScriptedOnTheNextDrain) {
    MainThreadQueue queue;
    Services services = MakeFakeServices(queue);
    // Unchecked downcasts, valid because MakeFakeServices fills these slots with the fakes.
    auto& config = static_cast<FakeRemoteConfig&>(*services.remoteConfig);
    auto& push = static_cast<FakePushMessaging&>(*services.pushMessaging);

    const auto throttledUntil = std::chrono::system_clock::now() + std::chrono::hours(1);
    // The scripted failure carries a value on purpose, to show below that it is withheld.
    config.SetFetchAnswer(FetchTaskResult::Faulted,
                          {LastFetchStatus::Failure, FetchFailureReason::Throttled, throttledUntil}, {{"a", "b"}});
    std::optional<FetchTaskResult> result;
    config.Fetch(0, [&](FetchTaskResult r) { result = r; });
    EXPECT_EQ(config.GetInfo().lastFetchStatus, LastFetchStatus::Pending);
    queue.Drain();
    EXPECT_EQ(result, FetchTaskResult::Faulted);
    EXPECT_EQ(config.GetInfo().throttledEndTime, throttledUntil);
    // Activation is drained before the read, so a value wrongly kept would be visible by then.
    config.Activate({});
    queue.Drain();
    EXPECT_EQ(config.GetString("a"), "");  // a failed fetch brings no values

    std::vector<std::string> heard;
    push.SetTokenReceivedHandler([&](const std::string& token) { heard.push_back("token " + token); });
    push.SetMessageReceivedHandler([&](const std::string& from) { heard.push_back("from " + from); });
    push.SimulateTokenReceived("t-1");
    push.SimulateMessageReceived("shepherd");
    // Simulated events are queued as well, and the drain below delivers them in the order they
    // were raised.
    EXPECT_TRUE(heard.empty());
    queue.Drain();
    EXPECT_EQ(heard, (std::vector<std::string>{"token t-1", "from shepherd"}));
    EXPECT_EQ(services.PendingRequests(), 0);
}

}  // namespace
}  // namespace wl
