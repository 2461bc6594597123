#pragma once
#include "ads/NativeAdPanel.h"

namespace wl {

/// The native ad that the banner request starts when native ads replace the banner: its panel
/// sits at the top or bottom centre of the screen, following `BannerIsAt_Top`.
class NativeAsBanner : public NativeAdPanel {
    WL_COMPONENT(NativeAsBanner)
public:
    static inline Ref<NativeAsBanner> Instance;

    void Awake() override { Instance = this; }
    /// Anchor the panel (this component's own when `rect` is null); the offsets have no effect.
    void SetToTop(GameObject* rect = nullptr, float topOffset = 0);
    void SetToBottom(GameObject* rect = nullptr, float bottomOffset = 0);

protected:
    void PrepareLoad() override;

private:
    void Anchor(GameObject* rect, Vector2 at);
};

}  // namespace wl
