#pragma once
#include <string>

#include "platform/core/Engine.h"

namespace wl {

/// The Zentra network adapter. This build has no Zentra service: a show comes back as a show
/// failure, which hands the request to the next provider of its list. Virtual so a real service
/// or a test double can take over.
class ZentraAds : public Component {
    WL_COMPONENT(ZentraAds)
public:
    static inline Ref<ZentraAds> Instance;
    static inline bool OnBannerAdsLoaded = false;
    std::string AdProvider;

    void Awake() override { Instance = this; }
    virtual void InitializeZentraAds();
    virtual void ShowInterAd(const std::string& provider);
    virtual void ShowRV(const std::string& provider);
    virtual void InitBanner(const std::string& provider);
    virtual void ShowBnr() {}
    virtual void HideBnr() {}
    virtual bool IsBannerLoaded() const { return false; }
};

}  // namespace wl
