/*
 * Hands an ad request on to the next provider in a list, with one function per ad format. Each
 * splits off the first name and passes only the remainder to that provider, so the list shrinks at
 * each step. A named provider without a live instance is treated like an unknown name.
 */
#include "ads/AdFallback.h"

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "ads/ProviderList.h"
#include "ads/ZentraAds.h"

namespace wl::AdFallback {

void NextInterstitial(const std::string& rest) {
    const ProviderList next = ProviderList::Split(rest);
    if (next.first == "AdMob" && AdmobManager::Instance) {
        AdmobManager::Instance->ShowInterstitial(next.rest);
    } else if (next.first == "Zentra" && ZentraAds::Instance) {
        ZentraAds::Instance->ShowInterAd(next.rest);
    } else if (AdsManager::Instance) {
        AdsManager::Instance->EndInterRequest();
    } else {
        // Without an instance there is no request to end, so only the static call is left.
        AdsManager::StartSound();
    }
}

void NextRewarded(const std::string& rest, bool admobVideo) {
    const ProviderList next = ProviderList::Split(rest);
    if (next.first == "AdMob" && AdmobManager::Instance) {
        // The flag picks between AdMob's two rewarded formats and has no effect on Zentra.
        if (admobVideo)
            AdmobManager::Instance->ShowRewardedVideoAd(next.rest);
        else
            AdmobManager::Instance->ShowRewardedInterstitialAd(next.rest);
    } else if (next.first == "Zentra" && ZentraAds::Instance) {
        ZentraAds::Instance->ShowRV(next.rest);
    } else {
        AdsManager::StartSound();  // no reward
    }
}

void NextBanner(const std::string& rest) {
    const ProviderList next = ProviderList::Split(rest);
    if (next.first == "AdMob" && AdmobManager::Instance)
        AdmobManager::Instance->RequestBanner(next.rest);
    else if (next.first == "Zentra" && ZentraAds::Instance)
        ZentraAds::Instance->InitBanner(next.rest);
}

}  // namespace wl::AdFallback
