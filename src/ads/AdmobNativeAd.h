#pragma once
#include "ads/NativeAdPanel.h"

namespace wl {

/// The native ad panel that the ad orchestration finds in the scene to show and hide the banner
/// again around the cross-promotion ads. It keeps the position the scene gives it, switches the
/// banner background and falls back to an AdMob banner when no native ad can be had.
class AdmobNativeAd : public NativeAdPanel {
    WL_COMPONENT(AdmobNativeAd)
public:
    void HideNativeAd();

protected:
    void PrepareLoad() override { HidePanel(); }
    void Displayed() override;
    void LoadFailed() override;
};

}  // namespace wl
