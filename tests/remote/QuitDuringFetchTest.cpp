#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "app/Game.h"
#include "frontend/Initiator.h"
#include "platform/core/Engine.h"
#include "platform/render/DesktopWindow.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/ServiceTestSupport.h"
#include "platform/services/Services.h"
#include "platform/services/http/HttpGet.h"
#include "platform/system/Application.h"
#include "scenes/Scenes.h"

namespace wl {
namespace {

// The player closed the window while the remote settings were still being fetched from a server
// that takes its time: nothing may wait for that server any more.
TEST(QuitDuringFetch, QuittingEndsTheFetchAtOnce) {
    std::mutex mutex;
    std::condition_variable released;
    bool holding = true;
    std::atomic<bool> entered{false};
    test::LocalHttpServer server;
    server.Routes().Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        entered = true;
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return !holding; });
        res.set_content("{}", "application/json");
    });
    server.Start();
    const LaunchOptions before = CurrentLaunchOptions();
    CurrentLaunchOptions().services.remoteConfigUrl = server.Url("/config");
    CurrentLaunchOptions().services.fetchTimeoutSeconds = 120;
    Application::SetSimulatedOffline(false);
    Initiator::FirstBool = false;  // as in a fresh process: this game makes the service objects
    test::TempDir data;
    {
        Game game(nullptr, 1, data.Path());
        game.StartScene("");
        for (int frame = 0; frame < 600 && !entered; ++frame) {
            game.engine().Tick(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(entered) << "the start never asked the server";
        game.Quit();
        EXPECT_TRUE(test::WaitFor([] { return ServiceLocator::Get()->PendingRequests() == 0; }))
            << "the fetch still waits for the server after the quit";
    }
    {
        std::lock_guard lock(mutex);
        holding = false;
    }
    released.notify_all();
    server.Stop();
    CurrentLaunchOptions() = before;
    AllowHttpTransfers();  // the quit stopped them for the whole process; the next test is a new run
}

}  // namespace
}  // namespace wl
