/*
 * Plays the Zentra network on the desktop, with settings instead of a server deciding how each
 * request ends. A request waits out the latency on the test ad stage's timers, then its outcome is
 * posted through answers_ to the listener; requests refused early skip the wait but still go
 * through answers_. Initialize must have finished before Load, Show or LoadBanner can succeed, and
 * Show needs a placement that Load put in loaded_. Full-screen ads and the banner are drawn by the
 * stage, whose callbacks can fire after this service is gone, so they check alive_ before touching
 * it.
 */
#include "platform/services/ads/DesktopZentra.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Debug.h"
#include "platform/services/ads/TestAdStage.h"
#include "platform/system/Application.h"

namespace wl {

namespace {

// The stage files banners under this name and picks the ad's colour by it, so ShowBanner and
// HideBanner must pass the same string.
constexpr const char* kNetwork = "Zentra";

// The id is taken by value because it is lowercased in place: "Main_Reward" becomes "main_reward"
// and matches, while "interstitial_1" does not.
bool IsRewardedPlacement(std::string id) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::ranges::transform(id, id.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return id.find("reward") != std::string::npos;
}

}  // namespace

const char* ZentraErrorName(ZentraInitializationError error) {
    switch (error) {
        case ZentraInitializationError::UNKNOWN: return "UNKNOWN";
        case ZentraInitializationError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case ZentraInitializationError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case ZentraInitializationError::AD_BLOCKER_DETECTED: return "AD_BLOCKER_DETECTED";
    }
    // Reached by a value that none of the cases name.
    return "UNKNOWN";
}

const char* ZentraErrorName(ZentraLoadError error) {
    switch (error) {
        case ZentraLoadError::UNKNOWN: return "UNKNOWN";
        case ZentraLoadError::INITIALIZE_FAILED: return "INITIALIZE_FAILED";
        case ZentraLoadError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case ZentraLoadError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case ZentraLoadError::NO_FILL: return "NO_FILL";
        case ZentraLoadError::TIMEOUT: return "TIMEOUT";
    }
    return "UNKNOWN";
}

const char* ZentraErrorName(ZentraShowError error) {
    switch (error) {
        case ZentraShowError::UNKNOWN: return "UNKNOWN";
        case ZentraShowError::NOT_INITIALIZED: return "NOT_INITIALIZED";
        case ZentraShowError::NOT_READY: return "NOT_READY";
        case ZentraShowError::VIDEO_PLAYER_ERROR: return "VIDEO_PLAYER_ERROR";
        case ZentraShowError::NO_CONNECTION: return "NO_CONNECTION";
        case ZentraShowError::ALREADY_SHOWING: return "ALREADY_SHOWING";
    }
    return "UNKNOWN";
}

DesktopZentra::DesktopZentra(const AdBehaviour& behaviour, MainThreadQueue& queue)
    : behaviour_(behaviour), fill_(behaviour), answers_(queue) {}

// Closures waiting on the stage hold weak pointers to this flag; clearing it turns them into
// no-ops, even if one of them has it locked.
DesktopZentra::~DesktopZentra() { *alive_ = false; }

// Work passed here may capture a bare `this`, because it runs after the flag has been checked. The
// timer belongs to the stage, which can outlive the service, so the check has to happen when the
// timer fires and not when it is set.
void DesktopZentra::AfterLatency(std::function<void()> work) {
    std::weak_ptr<bool> alive = alive_;
    TestAdStage::Get().After(behaviour_.latencySeconds, [alive, work = std::move(work)] {
        if (auto a = alive.lock(); a && *a) work();
    });
}

void DesktopZentra::SetMetaData(const std::string& group, const std::string& key, const std::string& value) {
    Debug::Log("Zentra test mode: metadata " + group + "." + key + " = " + value);
}

void DesktopZentra::Initialize(const std::string& gameId, bool, std::shared_ptr<ZentraListener> listener) {
    AfterLatency([this, gameId, listener] {
        if (gameId.empty() || behaviour_.initFails) {
            // An empty game id takes precedence over the init_fails setting, so it reports
            // INVALID_ARGUMENT even when both apply.
            const auto error = gameId.empty() ? ZentraInitializationError::INVALID_ARGUMENT
                                              : ZentraInitializationError::INTERNAL_ERROR;
            const std::string message = gameId.empty() ? "Game id is empty" : "Initialization failed (init_fails)";
            answers_.Post([listener, error, message] { listener->OnInitializationFailed(error, message); });
            return;
        }
        initialized_ = true;
        answers_.Post([listener] { listener->OnInitializationComplete(); });
    });
}

void DesktopZentra::Load(const std::string& placementId, std::shared_ptr<ZentraListener> listener) {
    // Tested when the call is made, not after the latency. With a latency of 0.5 s, a Load made
    // 0.2 s after Initialize still finds the flag false and fails, so callers should wait for
    // OnInitializationComplete.
    if (!initialized_) {
        answers_.Post([listener, placementId] {
            listener->OnAdFailedToLoad(placementId, ZentraLoadError::INITIALIZE_FAILED, "Zentra is not initialized");
        });
        return;
    }
    AfterLatency([this, placementId, listener] {
        if (!Application::IsNetworkReachable()) {  // the simulated outage too
            answers_.Post([listener, placementId] {
                listener->OnAdFailedToLoad(placementId, ZentraLoadError::TIMEOUT, "No network connection");
            });
            return;
        }
        // The empty id is tested first, so it fails without asking fill_ for a decision.
        if (placementId.empty() || !fill_.NextFills()) {
            answers_.Post([listener, placementId] {
                listener->OnAdFailedToLoad(placementId, ZentraLoadError::NO_FILL, "No fill for this placement");
            });
            return;
        }
        // Marked ready before the answer is posted, so a listener may call Show straight from
        // OnAdLoaded. Being a set, two loads of one placement still allow one Show.
        loaded_.insert(placementId);
        answers_.Post([listener, placementId] { listener->OnAdLoaded(placementId); });
    });
}

void DesktopZentra::Show(const std::string& placementId, std::shared_ptr<ZentraListener> listener) {
    // The outer lambda borrows the arguments by reference, as it runs inside Show; the posted one
    // copies them, as it runs after Show has returned.
    auto fail = [&](ZentraShowError error, const std::string& message) {
        answers_.Post(
            [listener, placementId, error, message] { listener->OnShowFailure(placementId, error, message); });
    };
    TestAdStage& stage = TestAdStage::Get();
    if (!initialized_) return fail(ZentraShowError::NOT_INITIALIZED, "Zentra is not initialized");
    if (!loaded_.contains(placementId))
        return fail(ZentraShowError::NOT_READY, "Placement " + placementId + " is not ready");
    // The load is spent from here on, so a show that then fails to open or finds another ad up
    // needs a new Load as well.
    loaded_.erase(placementId);
    if (behaviour_.failToOpen) return fail(ZentraShowError::VIDEO_PLAYER_ERROR, "The ad failed to open (fail_to_open)");
    if (stage.IsFullScreenUp()) return fail(ZentraShowError::ALREADY_SHOWING, "Another ad is showing");
    const bool rewarded = IsRewardedPlacement(placementId);
    // Shared by the reward and close callbacks. It starts true for an interstitial, which
    // therefore always ends COMPLETED, and false for a rewarded video until the countdown runs
    // out.
    auto earned = std::make_shared<bool>(!rewarded);
    std::weak_ptr<bool> alive = alive_;
    // Guards answers_, which is a member: `this` is used after the flag shows that the service
    // still exists.
    auto post = [this, alive](std::function<void()> answer) {
        if (auto a = alive.lock(); a && *a) answers_.Post(std::move(answer));
    };
    stage.ShowFullScreen(
        {kNetwork, rewarded ? AdFormat::Rewarded : AdFormat::Interstitial, rewarded ? behaviour_.rewardSeconds : 0,
         [post, listener, placementId] { post([listener, placementId] { listener->OnShowClick(placementId); }); },
         [earned] { *earned = true; },
         [post, listener, placementId, earned] {
             // Read at the moment of closing: a rewarded video closed with 2 s left gives SKIPPED,
             // after the countdown it gives COMPLETED.
             const auto state = *earned ? ZentraShowCompletionState::COMPLETED : ZentraShowCompletionState::SKIPPED;
             post([listener, placementId, state] { listener->OnShowComplete(placementId, state); });
         }});
    answers_.Post([listener, placementId] { listener->OnShowStart(placementId); });
}

void DesktopZentra::LoadBanner(const std::string& placementId, std::function<void()> onLoaded,
                               std::function<void(std::string)> onError) {
    if (!initialized_) {
        answers_.Post([onError] { onError("Zentra is not initialized"); });
        return;
    }
    AfterLatency([this, placementId, onLoaded, onError] {
        if (!Application::IsNetworkReachable()) {
            answers_.Post([onError] { onError("No network connection"); });
            return;
        }
        if (placementId.empty() || !fill_.NextFills()) {
            answers_.Post([onError] { onError("No fill for this banner"); });
            return;
        }
        bannerLoaded_ = true;
        answers_.Post(onLoaded);
    });
}

void DesktopZentra::ShowBanner(const std::string&) {
    // Showing before a banner has loaded does nothing and is not remembered for when it does load.
    if (!bannerLoaded_) return;
    TestAdStage& stage = TestAdStage::Get();
    // Once placed, the banner is hidden and shown again in place. Its position is read at the
    // first showing, so SetBannerPosition has to come before that.
    if (bannerPlaced_) {
        stage.SetBannerVisible(kNetwork, true);
        return;
    }
    const AdPosition position =
        bannerPosition_ == ZentraBannerPosition::TOP_CENTER ? AdPosition::Top : AdPosition::Bottom;
    stage.ShowBanner({kNetwork, position, AdSize::Banner(), false});
    bannerPlaced_ = true;
}

void DesktopZentra::HideBanner() {
    if (bannerPlaced_) TestAdStage::Get().SetBannerVisible(kNetwork, false);
}

}  // namespace wl
