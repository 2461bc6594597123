#pragma once
#include <string>

#include "platform/core/Engine.h"

namespace wl {

/// The AdMob network adapter. This build has no AdMob service: every format reports that it has
/// nothing ready, so each request moves on to the next provider of its list at once (and an
/// exhausted list ends the request). The methods are virtual so a real service or a test double
/// can take over.
class AdmobManager : public Component {
    WL_COMPONENT(AdmobManager)
public:
    static inline Ref<AdmobManager> Instance;
    /// Set the first time a banner fails, so the banner falls back only once per process.
    static inline bool OnBannerAdsLoaded = false;
    /// The fallback list (rest) of the request being served.
    std::string AdProvider;

    void Awake() override { Instance = this; }
    virtual void InitializeAdMob();
    virtual void ShowInterstitial(const std::string& provider);
    virtual void ShowRewardedVideoAd(const std::string& provider);
    virtual void ShowRewardedInterstitialAd(const std::string& provider);
    virtual void RequestBanner(const std::string& provider);
    virtual void ShowBnr() {}
    virtual void HideBnr() {}
};

}  // namespace wl
