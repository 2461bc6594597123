/*
 * Serves ad requests from ads loaded ahead of time. Once the service has initialised, the enabled
 * full-screen formats are loaded; a show call plays the stored ad, and its close handler loads the
 * successor. When no ad is ready, interstitial and rewarded requests pass the remaining provider
 * list, kept in AdProvider, to AdFallback. Handlers arrive off the main thread and hop to it
 * through OnMainThread, while an interstitial's close and an earned reward also raise a flag that
 * Update turns into a call on AdsManager.
 */
#include "ads/AdmobManager.h"

#include <cmath>
#include <optional>

#include "ads/AdFallback.h"
#include "ads/AdsManager.h"
#include "ads/CustomAppOpenAd.h"
#include "ads/MainThreadHop.h"
#include "ads/RemoteValues.h"
#include "platform/core/Debug.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"

namespace wl {

namespace {

AdmobService* Service() {
    Services* services = ServiceLocator::Get();
    return services ? services->admob.get() : nullptr;
}

// "10", "2.5": amounts and values as a player reads them.
std::string Number(double value) {
    // The 1e15 bound keeps the cast inside the range of long long. 10.0 gives "10"; 2.5 goes on to
    // %g, which keeps six significant digits, so 1234.5678 gives "1234.57". NaN fails the first
    // comparison and infinity the second, so neither reaches the cast.
    if (value == std::floor(value) && std::abs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string ErrorText(const std::optional<AdError>& error) { return error ? error->message : "no ad"; }

// Destroys the ad before dropping the pointer. The reset leaves the member null, which the show
// methods read as nothing ready until a new load succeeds.
void Destroyed(std::shared_ptr<FullScreenAd>& ad) {
    if (ad) ad->Destroy();
    ad.reset();
}

using Loaded = std::function<void(AdmobManager&, std::shared_ptr<FullScreenAd>, std::optional<AdError>)>;

// Loads one full-screen ad; the answer comes back to `manager` on the main thread.
void LoadFullScreen(AdmobManager* manager, AdFormat format, const std::string& unitId, const AdRequest& request,
                    Loaded answer) {
    AdmobService* service = Service();
    if (!service) {
        // Without a service the answer runs inside this call, before LoadFullScreen returns, so a
        // caller has to set its own state first, as LoadAppOpenAd does with isLoading_Appopen.
        answer(*manager, nullptr, AdError{0, "no ad service"});
        return;
    }
    service->Load(format, unitId, request,
                  OnMainThread<std::shared_ptr<FullScreenAd>, std::optional<AdError>>(manager, std::move(answer)));
}

}  // namespace

// --- start-up and the per-frame hand-over ---------------------------------------------------

void AdmobManager::InitializeAdMob() {
    AdmobService* service = Service();
    if (!service) {
        Debug::LogWarning("AdMob: no ad service; requests fall through to the next provider");
        return;
    }
    service->Initialize(OnMainThread(this, [](AdmobManager& self) { self.InitializationComplete(); }));
}

void AdmobManager::InitializationComplete() {
    if (AdmobService* service = Service())
        service->SubscribeAppState(
            OnMainThread<AppState>(this, [](AdmobManager& self, AppState state) { self.OnAppStateChanged(state); }));
    const RemoteData& remote = RemoteValues();
    // With Show_FirstAppOpen set, this first ad shows itself as soon as it has loaded.
    if (remote.Provider_AppOpen != "None") LoadAppOpenAd(remote.Show_FirstAppOpen);
    if (remote.Provider_InterAd != "None") LoadInterstitialAd();
    if (remote.Provider_RewardedAd != "None") {
        // DecideRV_Ad switches between the two rewarded formats when AdMob_RVs_AlterBool is set,
        // so both are loaded then. Otherwise only the chosen one is: Admob_RewardVideo_OR_RVInter
        // true loads the rewarded video, false the rewarded interstitial.
        if (remote.AdMob_RVs_AlterBool || remote.Admob_RewardVideo_OR_RVInter) LoadRewardedAd();
        if (remote.AdMob_RVs_AlterBool || !remote.Admob_RewardVideo_OR_RVInter) LoadRewardedInterstitialAd();
    }
}

// Delivers on the main thread what AdMob's thread has flagged. If both flags are up in one frame,
// the interstitial's end is handled before the reward. Without an AdsManager the flag is still
// cleared and the event is dropped.
void AdmobManager::Update() {
    // Cleared before the callback runs: the callback may start the next request at once.
    if (IsInterDone) {
        IsInterDone.Clear();
        if (AdsManager* ads = AdsManager::Instance.get()) ads->EndInterRequest();
    }
    if (CanGiveReward) {
        CanGiveReward.Clear();
        if (AdsManager* ads = AdsManager::Instance.get()) ads->GiveReward();
    }
}

// --- interstitial ---------------------------------------------------------------------------

void AdmobManager::LoadInterstitialAd() {
    // The old ad goes first, so interstitialAd is null while the request is under way and stays
    // null if it fails. No retry is scheduled; the next ShowInterstitial finds nothing ready and
    // loads again.
    Destroyed(interstitialAd);
    Debug::Log("Loading the interstitial ad.");
    LoadFullScreen(this, AdFormat::Interstitial, RemoteValues().AdMob_InterId, {},
                   [](AdmobManager& self, std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                       if (!ad || error) {
                           Debug::LogWarning("interstitial ad failed to load an ad with error : " + ErrorText(error));
                           return;
                       }
                       Debug::Log("Interstitial ad loaded with response : " + ad->GetResponseInfo());
                       self.interstitialAd = std::move(ad);
                   });
}

// `provider` is the list left after this one: for "AdMob,Zentra,None" it is "Zentra,None". It is
// stored before the show because the failure handler needs it later, when the argument is gone.
void AdmobManager::ShowInterstitial(const std::string& provider) {
    AdProvider = provider;
    if (interstitialAd && interstitialAd->CanShowAd()) {
        Debug::Log("Showing interstitial ad.");
        RegisterInterstitialHandlers(*interstitialAd);  // before the show, so no event is missed
        interstitialAd->Show();
        return;
    }
    AdFallback::NextInterstitial(AdProvider);
    LoadInterstitialAd();
    Debug::LogWarning("Interstitial ad is not ready yet.");
}

// Leaves the closed and failed handlers to the caller. Each lambda copies `what`, since it runs
// after this call has returned.
void AdmobManager::LogAdEvents(FullScreenAdHandlers& h, const std::string& what) {
    h.OnAdPaid = OnMainThread<AdValue>(this, [what](AdmobManager&, AdValue v) {
        Debug::Log(what + " paid " + Number(static_cast<double>(v.Value)) + " " + v.CurrencyCode + ".");
    });
    h.OnAdImpressionRecorded =
        OnMainThread(this, [what](AdmobManager&) { Debug::Log(what + " recorded an impression."); });
    h.OnAdClicked = OnMainThread(this, [what](AdmobManager&) { Debug::Log(what + " was clicked."); });
    h.OnAdFullScreenContentOpened =
        OnMainThread(this, [what](AdmobManager&) { Debug::Log(what + " full screen content opened."); });
}

void AdmobManager::RegisterInterstitialHandlers(FullScreenAd& ad) {
    FullScreenAdHandlers& h = ad.handlers;
    LogAdEvents(h, "Interstitial ad");
    const auto closed = OnMainThread(this, [](AdmobManager& self) {
        Debug::Log("Interstitial ad full screen content closed.");
        self.LoadInterstitialAd();
    });
    // The flag is captured by value, so AdMob's thread touches no member of the manager. The copy
    // has to share its state with IsInterDone, which Update polls; otherwise the request would not
    // end.
    h.OnAdFullScreenContentClosed = [done = IsInterDone, closed] {
        done.Set();  // on AdMob's thread: the per-frame step runs the after-callback
        closed();
    };
    // A ready ad that fails to open ends its request as if none had been ready: the rest of the
    // list is tried and the after-callback runs, so no caller waits for ever.
    h.OnAdFullScreenContentFailed = OnMainThread<AdError>(this, [](AdmobManager& self, AdError error) {
        Debug::LogWarning("Interstitial ad failed to open full screen content with error : " + error.message);
        AdFallback::NextInterstitial(self.AdProvider);
        self.LoadInterstitialAd();
    });
}

// --- rewarded video -------------------------------------------------------------------------

void AdmobManager::LoadRewardedAd() {
    Destroyed(_rewardedAd);
    Debug::Log("Loading the rewarded ad.");
    LoadFullScreen(this, AdFormat::Rewarded, RemoteValues().AdMob_RewardedVideo_AdId, {},
                   [](AdmobManager& self, std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                       if (!ad || error) {
                           Debug::LogError("Rewarded ad failed to load an ad with error : " + ErrorText(error));
                           return;
                       }
                       Debug::Log("Rewarded ad loaded with response : " + ad->GetResponseInfo());
                       ad->SetDefaultServerSideVerificationOptions();
                       // Handlers go on before the ad is stored, so an ad that ShowRewardedVideoAd
                       // can reach already has them.
                       self.RegisterRewardedHandlers(*ad);
                       self._rewardedAd = std::move(ad);
                   });
}

// Closing restores the sound and loads the successor but grants nothing. The reward comes through
// RewardEarned, so an ad closed before its reward was earned gives back the sound alone.
void AdmobManager::RegisterRewardedHandlers(FullScreenAd& ad) {
    ad.handlers.OnAdFullScreenContentClosed = OnMainThread(this, [](AdmobManager& self) {
        Debug::Log("Rewarded Ad full screen content closed.");
        AdsManager::StartSound();
        self.LoadRewardedAd();
    });
    ad.handlers.OnAdFullScreenContentFailed = OnMainThread<AdError>(this, [](AdmobManager& self, AdError error) {
        Debug::LogError("Rewarded ad failed to open full screen content with error : " + error.message);
        AdsManager::StartSound();
        self.LoadRewardedAd();
    });
}

namespace {
// The reward-earned callback: sets the flag on AdMob's thread and logs on the main one.
std::function<void(AdReward)> RewardEarned(AdmobManager* self, const char* what) {
    const auto log = OnMainThread<AdReward>(self, [what](AdmobManager&, AdReward r) {
        Debug::Log(std::string(what) + " rewarded the user. Type: " + r.Type + ", amount: " + Number(r.Amount) + ".");
    });
    // Takes a copy of the flag, so AdMob's thread does not reach through `self`. Update sees the
    // flag and calls GiveReward; the log line travels separately and may come before or after it.
    return [flag = self->CanGiveReward, log](AdReward reward) {
        flag.Set();
        log(reward);
    };
}
}  // namespace

void AdmobManager::ShowRewardedVideoAd(const std::string& provider) {
    AdProvider = provider;
    if (_rewardedAd && _rewardedAd->CanShowAd()) {
        _rewardedAd->Show(RewardEarned(this, "Rewarded ad"));
        return;
    }
    // This load readies an ad for a later request, while the current one goes to the rest of the
    // list. The flag passed to NextRewarded is true here and false in ShowRewardedInterstitialAd,
    // which tells the two formats apart.
    LoadRewardedAd();
    AdFallback::NextRewarded(AdProvider, true);
}

// --- rewarded interstitial ------------------------------------------------------------------

void AdmobManager::LoadRewardedInterstitialAd() {
    Destroyed(rewardedInterstitialAd);
    Debug::Log("Loading the rewarded interstitial ad.");
    LoadFullScreen(
        this, AdFormat::RewardedInterstitial, RemoteValues().AdMob_RewardedInterId, {},
        [](AdmobManager& self, std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            if (!ad || error) {
                Debug::LogWarning("rewarded interstitial ad failed to load an ad with error : " + ErrorText(error));
                return;
            }
            Debug::Log("Rewarded interstitial ad loaded with response : " + ad->GetResponseInfo());
            // The verification options are set while the ad is not yet stored, and so before
            // ShowRewardedInterstitialAd can show it.
            ad->SetDefaultServerSideVerificationOptions();
            self.RegisterRewardedInterstitialHandlers(*ad);
            self.rewardedInterstitialAd = std::move(ad);
        });
}

void AdmobManager::RegisterRewardedInterstitialHandlers(FullScreenAd& ad) {
    FullScreenAdHandlers& h = ad.handlers;
    LogAdEvents(h, "Rewarded interstitial ad");
    h.OnAdFullScreenContentClosed = OnMainThread(this, [](AdmobManager& self) {
        AdsManager::StartSound();
        self.LoadRewardedInterstitialAd();
        Debug::Log("Rewarded interstitial ad full screen content closed.");
    });
    h.OnAdFullScreenContentFailed = OnMainThread<AdError>(this, [](AdmobManager&, AdError error) {
        AdsManager::StartSound();
        Debug::LogWarning("Rewarded interstitial ad failed to open full screen content with error : " + error.message);
    });
}

void AdmobManager::ShowRewardedInterstitialAd(const std::string& provider) {
    AdProvider = provider;
    if (rewardedInterstitialAd && rewardedInterstitialAd->CanShowAd()) {
        rewardedInterstitialAd->Show(RewardEarned(this, "Rewarded interstitial ad"));
        return;
    }
    LoadRewardedInterstitialAd();
    AdFallback::NextRewarded(AdProvider, false);
}

// --- banner ---------------------------------------------------------------------------------

void AdmobManager::RequestBanner(const std::string& provider) {
    AdProvider = provider;
    if (_bannerView) _bannerView->Destroy();
    _bannerView.reset();
    AdmobService* service = Service();
    if (!service) {
        BannerFailed({0, "no ad service"});
        return;
    }
    const RemoteData& remote = RemoteValues();
    const AdSize size = remote.IsAdaptiveBanner ? AdSize::AnchoredAdaptiveFullWidth() : AdSize::Banner();
    _bannerView = service->CreateBannerView(remote.AdMob_BannerId, size,
                                            remote.BannerIsAt_Top ? AdPosition::Top : AdPosition::Bottom);
    // The handlers are attached before LoadAd, so an early answer finds them in place.
    _bannerView->OnBannerAdLoaded = OnMainThread(this, [](AdmobManager& self) { self.BannerLoaded(); });
    _bannerView->OnBannerAdLoadFailed =
        OnMainThread<AdError>(this, [](AdmobManager& self, AdError error) { self.BannerFailed(error); });
    AdRequest request;
    // The value names the same edge the view is anchored to: with BannerIsAt_Top set, both are the
    // top.
    if (remote.Banner_IsCollapsible) request.extras["collapsible"] = remote.BannerIsAt_Top ? "top" : "bottom";
    _bannerView->LoadAd(request);
}

void AdmobManager::BannerLoaded() {
    // This runs a hop after the event, when RequestBanner may already have reset _bannerView,
    // hence the null checks.
    if (RemoteValues().Banner_IsCollapsible)
        Debug::Log(_bannerView && _bannerView->IsCollapsible() ? "Banner is collapsible."
                                                               : "Banner is not collapsible.");
    else
        Debug::Log("Banner view loaded an ad with response : " + (_bannerView ? _bannerView->GetResponseInfo() : ""));
    if (AdsManager* ads = AdsManager::Instance.get()) ads->EnableBannerBG();
}

void AdmobManager::BannerFailed(const AdError& error) {
    Debug::LogWarning("Banner view failed to load an ad with error : " + error.message);
    // The first failure passes AdProvider on, for example "Zentra,None". Later ones, including
    // those of new requests, only log and hide the background, because the static flag is not
    // lowered again here.
    if (!OnBannerAdsLoaded) {
        OnBannerAdsLoaded = true;
        AdFallback::NextBanner(AdProvider);
    }
    if (AdsManager* ads = AdsManager::Instance.get()) ads->DisableBannerBG();
}

void AdmobManager::ShowBnr() {
    if (_bannerView) _bannerView->Show();
}

void AdmobManager::HideBnr() {
    if (_bannerView) _bannerView->Hide();
}

// --- app-open ad ----------------------------------------------------------------------------

void AdmobManager::LoadAppOpenAd(bool isFirst) {
    // The flag allows one request at a time. The check stands before Destroyed, so a refused call
    // leaves the stored ad alone.
    if (RemoteValues().Provider_AppOpen == "None" || isLoading_Appopen) return;
    Destroyed(appOpenAd);
    isLoading_Appopen = true;
    AdRequest request;
    request.keywords.push_back("zentra-admob-sample");
    LoadFullScreen(this, AdFormat::AppOpen, RemoteValues().AdMob_AppOpenId, request,
                   [isFirst](AdmobManager& self, std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                       if (!ad || error) {
                           // isLoading_Appopen stays set: no further app-open loads in this run.
                           Debug::LogWarning("app open ad failed to load\n" + ErrorText(error));
                           return;
                       }
                       Debug::Log("App open ad loaded");
                       // Lowered before ShowAppOpenAd runs, because that method loads again if the
                       // new ad cannot be shown, and LoadAppOpenAd would refuse while the flag is
                       // set.
                       self.isLoading_Appopen = false;
                       self.RegisterAppOpenHandlers(*ad);
                       self.appOpenAd = std::move(ad);
                       if (isFirst) self.ShowAppOpenAd();
                   });
}

void AdmobManager::RegisterAppOpenHandlers(FullScreenAd& ad) {
    // The sound stops when the ad opens, not when Show is called, so an ad that does not open
    // leaves the game audible.
    ad.handlers.OnAdFullScreenContentOpened = OnMainThread(this, [](AdmobManager&) { AdsManager::StopSound(); });
    ad.handlers.OnAdFullScreenContentClosed = OnMainThread(this, [](AdmobManager& self) {
        AdsManager::StartSound();
        self.isLoading_Appopen = false;
        self.LoadAppOpenAd(false);
    });
}

// Chooses between the custom ad and AdMob's. "None" in the remote value hands over to
// CustomAppOpenAd; otherwise AdMob must come first in the list, so "AdMob,None" passes and
// "Zentra,AdMob" returns. With nothing ready it starts a load whose ad is kept for a later call,
// since false is passed.
void AdmobManager::ShowAppOpenAd() {
    if (RemoteValues().Provider_AppOpen == "None") {
        if (CustomAppOpenAd* custom = CustomAppOpenAd::Instance.get()) custom->ShowAppOpenAd();
        return;
    }
    if (!AdsManager::Instance || AdsManager::Instance->AppOpen_Provider != "AdMob") return;
    // Never over another full-screen ad: the one that covers the game keeps it.
    if (AdsManager::IsAdsRunning) return;
    if (appOpenAd && appOpenAd->CanShowAd())
        appOpenAd->Show();
    else if (!isLoading_Appopen)
        LoadAppOpenAd(false);
}

void AdmobManager::OnAppStateChanged(AppState state) {
    if (state == AppState::Foreground) ShowAppOpenAd();
}

}  // namespace wl
