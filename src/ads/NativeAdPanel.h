#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "platform/services/ads/AdmobService.h"

namespace wl {

class Image;
class Text;

/// What the two native ad components share: the panel's fields, the load through AdMob's native
/// ad loader, the display from the per-frame step and the reload 80 s after each display. The
/// components differ only in the hooks below.
class NativeAdPanel : public Component {
public:
    std::shared_ptr<NativeAd> nativeAd;
    Ref<GameObject> NativeAdsContainer;
    Ref<Image> imgNativeads;
    Ref<Text> NativeTitleTxt;
    Ref<Text> NativeDescriptionTxt;
    Ref<GameObject> objAdChoice;
    Ref<Image> NativeAdBorder;
    bool isNativeLoaded = false;

    static constexpr float kReloadSeconds = 80;

    NativeAdPanel();
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    virtual void LoadNativeAds();

protected:
    /// Before the load starts, after the style is applied.
    virtual void PrepareLoad() {}
    /// The panel has just shown an ad.
    virtual void Displayed() {}
    /// The load failed (the panel is already hidden).
    virtual void LoadFailed() {}
    void HidePanel();

private:
    void NativeLoaded(std::shared_ptr<NativeAd> ad);
    void NativeFailed(const AdError& error);
    void DisplayLoaded();
    void Display();
    void KeepClearOfGame();
};

}  // namespace wl
