/*
 * Builds the set of outside services, real ones from the settings or fakes for tests, and waits
 * for their unfinished work. Both factories fill the same service pointers and hand one
 * main-thread queue to the services that take it. WaitForPendingRequests only watches the request
 * counts, while FinishPendingWork also drains the queue and watches just the database side, which
 * suits a quit. Both give up at a deadline, so a stuck request cannot hold the caller for ever.
 */
#include "platform/services/Services.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/core/MainThread.h"
#include "platform/services/ads/DesktopAdmob.h"
#include "platform/services/ads/DesktopZentra.h"
#include "platform/services/ads/FakeAdmob.h"
#include "platform/services/ads/FakeZentra.h"
#include "platform/services/app/DesktopAnalytics.h"
#include "platform/services/app/DesktopAppServicesCheck.h"
#include "platform/services/app/DesktopConsent.h"
#include "platform/services/app/DesktopCrashReporting.h"
#include "platform/services/app/DesktopPushMessaging.h"
#include "platform/services/app/DesktopReview.h"
#include "platform/services/app/FakeAnalytics.h"
#include "platform/services/app/FakeAppServicesCheck.h"
#include "platform/services/app/FakeConsent.h"
#include "platform/services/app/FakeCrashReporting.h"
#include "platform/services/app/FakePushMessaging.h"
#include "platform/services/app/FakeReview.h"
#include "platform/services/database/FakeDatabaseRoot.h"
#include "platform/services/database/LocalDatabase.h"
#include "platform/services/database/ReachableDatabase.h"
#include "platform/services/database/RestDatabase.h"
#include "platform/services/pictures/DesktopPictureDownloader.h"
#include "platform/services/pictures/FakePictureDownloader.h"
#include "platform/services/remote_config/DesktopRemoteConfig.h"
#include "platform/services/remote_config/FakeRemoteConfig.h"
#include "platform/services/signin/FakeSignIn.h"
#include "platform/services/signin/OidcSignIn.h"
#include "platform/system/Application.h"

namespace wl {

namespace {
// Pictures are larger than documents and come from slower hosts: they get a time-out of their own.
constexpr std::chrono::milliseconds kPictureTimeout{10000};

std::chrono::milliseconds Milliseconds(double seconds) {
    // At least a millisecond: curl reads a time-out of zero as "wait for ever".
    return std::chrono::milliseconds(std::max(1LL, std::llround(seconds * 1000)));
}

// The test double when the settings fix an answer, else a provider when one is named, else the
// computer's own account.
std::unique_ptr<SignInService> MakeSignIn(const ServiceSettings& settings, const std::filesystem::path& dataDir,
                                          MainThreadQueue& queue, AccountAvatarPainter painter) {
    const SignInSettings& s = settings.signIn;
    // Tested before the issuer, so a fixed answer wins even when the settings name a provider as
    // well.
    if (s.testAnswer) {
        auto fake = std::make_unique<FakeSignIn>(queue);
        fake->SetAnswer(ResultOf(*s.testAnswer));
        return fake;
    }
    if (!s.issuer.empty()) {
        OidcSignInSettings oidc{s.issuer, s.clientId, Milliseconds(settings.fetchTimeoutSeconds),
                                Milliseconds(s.redirectTimeoutSeconds), dataDir / "sign_in_token"};
        return std::make_unique<OidcSignIn>(std::move(oidc), &Application::OpenURL, queue);
    }
    // Only this branch uses the painter; with a test answer or a provider it is dropped.
    return std::make_unique<DesktopAccountSignIn>(dataDir, std::move(painter), queue);
}
}  // namespace

// Sleeps without draining any queue, so callbacks posted to the main thread still have to be run
// by the caller afterwards. It does not say whether the work ended or the limit passed;
// PendingRequests tells that.
void Services::WaitForPendingRequests(std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Answers from local files come within a millisecond or two: a fine poll keeps a headless
    // frame from waiting a whole millisecond past each of them.
    while (PendingRequests() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
}

void Services::FinishPendingWork(MainThreadQueue& queue, std::chrono::milliseconds limit) const {
#if defined(__EMSCRIPTEN__)
    (void)queue;
    (void)limit;
#else
    // A steady clock keeps the limit true when the system time is changed during the wait.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Drained before the limit is looked at, so even a limit of zero runs what is already
        // queued. Callbacks may start further database work, which is why this repeats. The limit
        // is checked only between drains: a slow callback can overrun it.
        queue.Drain();
        const auto left = deadline - std::chrono::steady_clock::now();
        // Both conditions are needed: with no work pending, an answer may still have reached the
        // queue since the drain above, and leaving then would lose its callback.
        if ((PendingDatabaseWork() == 0 && queue.Empty()) || left.count() <= 0) return;
        // Local writes end within a millisecond or two: a fine poll lets the quit go right after.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, std::chrono::microseconds(50)));
    }
#endif
}

// Counts a missing database as idle, but appCheck is used without a test and must be set.
int Services::PendingDatabaseWork() const {
    return appCheck->PendingRequests() + (database ? database->PendingRequests() : 0);
}

// A new service that answers later has to be added to this sum, or WaitForPendingRequests will
// return before its answer is there. The services called directly must be present; those that go
// through `pending` may be null and then count as 0.
int Services::PendingRequests() const {
    // Ad and review services are optional: tests of other services leave them out.
    const auto pending = [](const auto& service) { return service ? service->PendingRequests() : 0; };
    return appCheck->PendingRequests() + remoteConfig->PendingRequests() + analytics->PendingRequests() +
           pictures->PendingRequests() + signIn->PendingRequests() + pending(database) + pending(countryFlags) +
           pending(consent) + pending(admob) + pending(zentra) + pending(review);
}

Services MakeDesktopServices(const ServiceSettings& settings, const std::filesystem::path& dataDir,
                             MainThreadQueue& queue, AccountAvatarPainter painter) {
    const auto timeout = Milliseconds(settings.fetchTimeoutSeconds);
    // The location may be a URL or a file path, as RemoteConfigLocation falls back to the bundled
    // document when no URL is set.
    const RemoteConfigSource source{settings.RemoteConfigLocation(), timeout};
    Services services;
    services.appCheck = std::make_unique<DesktopAppServicesCheck>(settings.dependenciesAvailable, queue);
    services.remoteConfig = std::make_unique<DesktopRemoteConfig>(source, queue);
    services.analytics = std::make_unique<DesktopAnalytics>(dataDir);
    services.crashReporting = std::make_unique<DesktopCrashReporting>(dataDir);
    std::unique_ptr<DatabaseRoot> store;
    // An empty URL keeps the data in a directory under dataDir; any other value selects the REST
    // store.
    if (settings.databaseUrl.empty()) {
        store = std::make_unique<LocalDatabase>(dataDir / "database", queue);
    } else {
        std::string url = settings.databaseUrl;
        while (url.size() > 1 && url.back() == '/') url.pop_back();
        const auto dbTimeout = std::chrono::milliseconds(std::llround(settings.databaseTimeoutSeconds * 1000));
        store = std::make_unique<RestDatabase>(RestDatabaseOptions{url, settings.databaseAuth, dbTimeout}, queue);
    }
    // Either store ends up inside the same wrapper, which takes ownership, so `store` is null from
    // here on and the rest of the program sees one kind of database.
    services.database = std::make_unique<ReachableDatabase>(std::move(store), queue);
    services.pushMessaging = std::make_unique<DesktopPushMessaging>();
    services.countryFlags =
        std::make_unique<DesktopCountryFlags>(DesktopCountryFlags::DebianSources(settings.configDir), queue);
    // Uses the fixed picture time-out of 10 seconds, so fetch_timeout_seconds has no effect on
    // pictures.
    services.pictures = std::make_unique<DesktopPictureDownloader>(kPictureTimeout, PictureLimits{}, queue);
    services.signIn = MakeSignIn(settings, dataDir, queue, std::move(painter));
    services.consent = std::make_unique<DesktopConsent>(settings.consentRequired, dataDir, queue);
    // The same directory supplies the flag sources above and, when no URL is set, the remote
    // configuration document.
    services.bundledDir = settings.configDir;
    services.leaderboardByQuery = settings.leaderboardByQuery;
    services.admob = std::make_unique<DesktopAdmob>(settings.ads.admob);
    services.zentra = std::make_unique<DesktopZentra>(settings.ads.zentra, queue);
    services.review = std::make_unique<DesktopReview>(settings.ads.reviewLatencySeconds, settings.ads.reviewFails);
    return services;
}

// Sets the optional services too, so PendingRequests covers the full set in tests. bundledDir and
// leaderboardByQuery are not touched and keep the defaults of Services; a test that depends on
// them must set them itself.
Services MakeFakeServices(MainThreadQueue& queue) {
    Services services;
    services.appCheck = std::make_unique<FakeAppServicesCheck>(queue);
    services.remoteConfig = std::make_unique<FakeRemoteConfig>(queue);
    services.analytics = std::make_unique<FakeAnalytics>();
    services.crashReporting = std::make_unique<FakeCrashReporting>();
    services.database = std::make_unique<FakeDatabaseRoot>(queue);
    services.countryFlags = std::make_unique<FakeCountryFlags>(queue);
    services.pushMessaging = std::make_unique<FakePushMessaging>(queue);
    services.pictures = std::make_unique<FakePictureDownloader>(queue);
    services.signIn = std::make_unique<FakeSignIn>(queue);
    services.consent = std::make_unique<FakeConsent>(queue);
    // These last three fakes take no queue, unlike most of those above, so they are given no way
    // here to post to the main thread.
    services.admob = std::make_unique<FakeAdmob>();
    services.zentra = std::make_unique<FakeZentra>();
    services.review = std::make_unique<FakeReview>();
    return services;
}

}  // namespace wl
