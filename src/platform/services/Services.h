#pragma once
#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/services/ServiceSettings.h"
#include "platform/services/ads/AdmobService.h"
#include "platform/services/ads/ZentraService.h"
#include "platform/services/app/AnalyticsService.h"
#include "platform/services/app/AppServicesCheck.h"
#include "platform/services/app/ConsentService.h"
#include "platform/services/app/CrashReporting.h"
#include "platform/services/app/PushMessaging.h"
#include "platform/services/app/ReviewService.h"
#include "platform/services/database/DatabaseRoot.h"
#include "platform/services/pictures/CountryFlags.h"
#include "platform/services/pictures/PictureDownloader.h"
#include "platform/services/remote_config/RemoteConfigService.h"
#include "platform/services/signin/DesktopAccountSignIn.h"
#include "platform/services/signin/SignInService.h"

namespace wl {

class MainThreadQueue;

/// Every outside service the game reaches, owned together. Continuations of all of them come back
/// through the queue they were made with, which must outlive the bundle.
struct Services {
    std::unique_ptr<AppServicesCheck> appCheck;
    std::unique_ptr<RemoteConfigService> remoteConfig;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<CrashReporting> crashReporting;
    std::unique_ptr<DatabaseRoot> database;
    std::unique_ptr<PushMessaging> pushMessaging;
    std::unique_ptr<PictureDownloader> pictures;
    std::unique_ptr<CountryFlags> countryFlags;
    std::unique_ptr<SignInService> signIn;
    std::unique_ptr<ConsentService> consent;
    std::unique_ptr<AdmobService> admob;
    std::unique_ptr<ZentraService> zentra;
    std::unique_ptr<ReviewService> review;
    /// Whether the leaderboard is read by query, its ranked records and counts kept beside it.
    bool leaderboardByQuery = true;
    /// Where the default documents and the pictures they name ("bundled:…") are.
    std::filesystem::path bundledDir;

    /// Work of any service whose answer has not reached the queue yet (the headless driver waits
    /// for zero at a fixed point of the frame, so answers land in the same frame on every run).
    int PendingRequests() const;
    /// Blocks until PendingRequests() is 0 or `limit` has passed. Only the headless driver calls
    /// it, between frames, so that answers land in the same frame on every run.
    void WaitForPendingRequests(std::chrono::milliseconds limit) const;
    /// The database's requests and the dependency checks that come before its writes, not yet
    /// answered: what a quit waits for. Pictures, sign-ins and remote documents are not waited for.
    int PendingDatabaseWork() const;
    /// At quit: lets the database work in flight finish within `limit`, running the continuations
    /// from `queue` as they come, so a write that first needs another answer (the dependency check,
    /// then the write) still gets out. Returns at once when none is pending. The browser never
    /// waits here: its answers come only when the page's own loop runs.
    void FinishPendingWork(MainThreadQueue& queue, std::chrono::milliseconds limit) const;
};

/// The desktop services: settings from the --config file, local state under `dataDir`. The
/// painter draws the desktop account's avatar (a plain tile without one).
Services MakeDesktopServices(const ServiceSettings& settings, const std::filesystem::path& dataDir,
                             MainThreadQueue& queue, AccountAvatarPainter painter = nullptr);

/// Test doubles of every service. Tests reach a double through a cast of the member, e.g.
/// static_cast<FakeRemoteConfig&>(*services.remoteConfig).
Services MakeFakeServices(MainThreadQueue& queue);

}  // namespace wl
