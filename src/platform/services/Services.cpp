#include "platform/services/Services.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/services/DesktopAnalytics.h"
#include "platform/services/DesktopAppServicesCheck.h"
#include "platform/services/DesktopCrashReporting.h"
#include "platform/services/DesktopDatabaseRoot.h"
#include "platform/services/DesktopPictureDownloader.h"
#include "platform/services/DesktopPushMessaging.h"
#include "platform/services/DesktopRemoteConfig.h"
#include "platform/services/FakeAnalytics.h"
#include "platform/services/FakeAppServicesCheck.h"
#include "platform/services/FakeCrashReporting.h"
#include "platform/services/FakeDatabaseRoot.h"
#include "platform/services/FakePictureDownloader.h"
#include "platform/services/FakePushMessaging.h"
#include "platform/services/FakeRemoteConfig.h"

namespace wl {

namespace {
// Pictures are larger than documents and come from slower hosts: they get a time-out of their own.
constexpr std::chrono::milliseconds kPictureTimeout{10000};
}  // namespace

void Services::WaitForPendingRequests(std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (PendingRequests() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int Services::PendingRequests() const {
    return appCheck->PendingRequests() + remoteConfig->PendingRequests() + analytics->PendingRequests() +
           pictures->PendingRequests();
}

Services MakeDesktopServices(const ServiceSettings& settings, const std::filesystem::path& dataDir,
                             MainThreadQueue& queue) {
    // At least a millisecond: curl reads a time-out of zero as "wait for ever".
    const auto timeout = std::chrono::milliseconds(std::max(1LL, std::llround(settings.fetchTimeoutSeconds * 1000)));
    const RemoteConfigSource source{settings.RemoteConfigLocation(), timeout};
    Services services;
    services.appCheck = std::make_unique<DesktopAppServicesCheck>(settings.dependenciesAvailable, queue);
    services.remoteConfig = std::make_unique<DesktopRemoteConfig>(source, queue);
    services.analytics = std::make_unique<DesktopAnalytics>(dataDir);
    services.crashReporting = std::make_unique<DesktopCrashReporting>(dataDir);
    services.database = std::make_unique<DesktopDatabaseRoot>(settings.databaseUrl, dataDir / "database");
    services.pushMessaging = std::make_unique<DesktopPushMessaging>();
    services.pictures = std::make_unique<DesktopPictureDownloader>(kPictureTimeout, PictureLimits{}, queue);
    return services;
}

Services MakeFakeServices(MainThreadQueue& queue) {
    Services services;
    services.appCheck = std::make_unique<FakeAppServicesCheck>(queue);
    services.remoteConfig = std::make_unique<FakeRemoteConfig>(queue);
    services.analytics = std::make_unique<FakeAnalytics>();
    services.crashReporting = std::make_unique<FakeCrashReporting>();
    services.database = std::make_unique<FakeDatabaseRoot>();
    services.pushMessaging = std::make_unique<FakePushMessaging>(queue);
    services.pictures = std::make_unique<FakePictureDownloader>(queue);
    return services;
}

}  // namespace wl
