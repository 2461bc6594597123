/*
 * Switches the banner background as native ads appear, fail or are hidden, and requests an AdMob
 * banner after a failure if ShowNativeAdAsBanner is set.
 */
#include "ads/AdmobNativeAd.h"

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "remote/RemoteData.h"

namespace wl {

void AdmobNativeAd::Displayed() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->EnableBannerBG();
}

void AdmobNativeAd::LoadFailed() {
    // The list passed holds just "Zentra", the provider left to try if AdMob's banner fails too.
    if (RemoteData::instance && RemoteData::instance->ShowNativeAdAsBanner && AdmobManager::Instance)
        AdmobManager::Instance->RequestBanner("Zentra");
    if (AdsManager* ads = AdsManager::Instance.get()) ads->DisableBannerBG();
}

void AdmobNativeAd::HideNativeAd() {
    if (nativeAd) nativeAd->Destroy();
    nativeAd.reset();
    if (AdsManager* ads = AdsManager::Instance.get()) ads->DisableBannerBG();
}

}  // namespace wl
