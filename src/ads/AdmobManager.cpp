#include "ads/AdmobManager.h"

#include "ads/AdFallback.h"
#include "ads/AdsManager.h"
#include "platform/core/Debug.h"

namespace wl {

void AdmobManager::InitializeAdMob() { Debug::Log("AdMob: no ad service in this build; requests fall through"); }

void AdmobManager::ShowInterstitial(const std::string& provider) {
    AdProvider = provider;
    AdFallback::NextInterstitial(AdProvider);
    Debug::LogWarning("Interstitial ad is not ready yet.");
}

void AdmobManager::ShowRewardedVideoAd(const std::string& provider) {
    AdProvider = provider;
    AdFallback::NextRewarded(AdProvider, true);
}

void AdmobManager::ShowRewardedInterstitialAd(const std::string& provider) {
    AdProvider = provider;
    AdFallback::NextRewarded(AdProvider, false);
}

void AdmobManager::RequestBanner(const std::string& provider) {
    AdProvider = provider;
    Debug::LogWarning("Banner view failed to load an ad with error : no ad service");
    if (!OnBannerAdsLoaded) {
        OnBannerAdsLoaded = true;
        AdFallback::NextBanner(AdProvider);
    }
    if (AdsManager::Instance) AdsManager::Instance->DisableBannerBG();
}

}  // namespace wl
