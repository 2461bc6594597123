#pragma once
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/services/ads/ZentraService.h"

namespace wl {

/// The Zentra network adapter: interstitial, rewarded and banner ads beside AdMob, with the same
/// fall-through to the next provider of a request's list. Zentra reports on the main thread, so
/// the adapter acts inside its events. The network is always told there is no consent.
class ZentraAds : public Component {
    WL_COMPONENT(ZentraAds)
public:
    static inline Ref<ZentraAds> Instance;
    /// Set the first time a Zentra banner fails, so the banner falls back only once per process.
    static inline bool OnBannerAdsLoaded = false;
    /// The fallback list (rest) of the request being served.
    std::string AdProvider;

    ZentraAds();
    void Awake() override;
    void Start() override;

    virtual void InitializeZentraAds();
    virtual void ShowInterAd(const std::string& provider);
    virtual void ShowRV(const std::string& provider);
    virtual void InitBanner(const std::string& provider);
    virtual void ShowBnr();
    virtual void HideBnr();
    virtual bool IsBannerLoaded() const;

    void OnInitializationComplete();
    void OnInitializationFailed(ZentraInitializationError error, const std::string& message);
    void LoadInerstitialAd();
    void LoadRewardedAd();
    void OnAdLoaded(const std::string& placementId);
    void OnAdFailedToLoad(const std::string& placementId, ZentraLoadError error, const std::string& message);
    void OnShowFailure(const std::string& placementId, ZentraShowError error, const std::string& message);
    void OnShowStart(const std::string& placementId);
    void OnShowClick(const std::string& placementId);
    void OnShowComplete(const std::string& placementId, ZentraShowCompletionState state);
    /// Ends a rewarded request with its reward.
    void AfterRewardAd();

private:
    class Listener;
    void LoadBanner();
    void BannerError();
    /// Whether a show's event is about the rewarded placement. The two placement ids are only
    /// told apart by their text, so where they are the same (both unset) the last show decides.
    bool IsRewardedPlacement(const std::string& placementId) const;

    std::shared_ptr<ZentraListener> listener_;
    bool lastShowRewarded_ = false;
};

}  // namespace wl
