#include "ads/ZentraAds.h"

#include "ads/AdFallback.h"
#include "ads/AdsManager.h"
#include "platform/core/Debug.h"

namespace wl {

void ZentraAds::InitializeZentraAds() { Debug::Log("Zentra: no ad service in this build; requests fall through"); }

void ZentraAds::ShowInterAd(const std::string& provider) {
    AdProvider = provider;
    AdsManager::StartSound();  // a show failure clears the flag before the next network is asked
    AdFallback::NextInterstitial(AdProvider);
}

void ZentraAds::ShowRV(const std::string& provider) {
    AdProvider = provider;
    AdsManager::StartSound();
    AdFallback::NextRewarded(AdProvider, false);
}

void ZentraAds::InitBanner(const std::string& provider) {
    Debug::Log("ZENTRA BANNER ASKING");
    AdProvider = provider;
    if (!OnBannerAdsLoaded) {
        OnBannerAdsLoaded = true;
        AdFallback::NextBanner(AdProvider);
    }
    if (AdsManager::Instance) AdsManager::Instance->DisableBannerBG();
}

}  // namespace wl
