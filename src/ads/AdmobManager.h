#pragma once
#include <memory>
#include <string>

#include "platform/core/CrossThreadFlag.h"
#include "platform/core/Engine.h"
#include "platform/services/ads/AdmobService.h"

namespace wl {

/// The AdMob adapter: starts the service, keeps one preloaded ad of each full-screen format the
/// remote lists enable, shows them for the ad orchestration and hands a request to the next
/// provider of its list when nothing is ready; places the banner and shows an app-open ad when
/// the app returns to the foreground. AdMob calls its handlers on a thread of its own: the two
/// that lead into game code only set `IsInterDone` or `CanGiveReward`, which the per-frame step
/// consumes; everything else is handed to the main thread.
class AdmobManager : public Component {
    WL_COMPONENT(AdmobManager)
public:
    static inline Ref<AdmobManager> Instance;
    std::shared_ptr<FullScreenAd> appOpenAd;
    std::shared_ptr<BannerView> _bannerView;
    /// The fallback list (rest) of the request being served.
    std::string AdProvider;
    /// Set the first time a banner fails, so the banner falls back only once per process.
    static inline bool OnBannerAdsLoaded = false;
    std::shared_ptr<FullScreenAd> interstitialAd;
    CrossThreadFlag IsInterDone;
    std::shared_ptr<FullScreenAd> rewardedInterstitialAd;
    CrossThreadFlag CanGiveReward;
    std::shared_ptr<FullScreenAd> _rewardedAd;
    bool isLoading_Appopen = false;

    void Awake() override { Instance = this; }
    void Update() override;

    virtual void InitializeAdMob();
    virtual void ShowInterstitial(const std::string& provider);
    virtual void ShowRewardedVideoAd(const std::string& provider);
    virtual void ShowRewardedInterstitialAd(const std::string& provider);
    virtual void RequestBanner(const std::string& provider);
    virtual void ShowBnr();
    virtual void HideBnr();
    void LoadInterstitialAd();
    void LoadRewardedAd();
    void LoadRewardedInterstitialAd();
    void LoadAppOpenAd(bool isFirst);
    void ShowAppOpenAd();
    void OnAppStateChanged(AppState state);

private:
    void InitializationComplete();
    /// The paid, impression, clicked and opened events only log, named by `what` ("Interstitial ad").
    void LogAdEvents(FullScreenAdHandlers& handlers, const std::string& what);
    void RegisterInterstitialHandlers(FullScreenAd& ad);
    void RegisterRewardedHandlers(FullScreenAd& ad);
    void RegisterRewardedInterstitialHandlers(FullScreenAd& ad);
    void RegisterAppOpenHandlers(FullScreenAd& ad);
    void BannerLoaded();
    void BannerFailed(const AdError& error);
};

}  // namespace wl
