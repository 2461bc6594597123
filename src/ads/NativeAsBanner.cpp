/*
 * Places the native panel at the top or bottom before each load and hides it until the new ad is
 * displayed; without remote settings it goes to the bottom.
 */
#include "ads/NativeAsBanner.h"

#include "remote/RemoteData.h"

namespace wl {

void NativeAsBanner::PrepareLoad() {
    const bool top = RemoteData::instance && RemoteData::instance->BannerIsAt_Top;
    if (top)
        SetToTop();
    else
        SetToBottom();
    HidePanel();
}

void NativeAsBanner::SetToTop(GameObject* rect, float) { Anchor(rect, {0.5f, 1}); }

void NativeAsBanner::SetToBottom(GameObject* rect, float) { Anchor(rect, {0.5f, 0}); }

void NativeAsBanner::Anchor(GameObject* rect, Vector2 at) {
    GameObject* panel = rect ? rect : NativeAdsContainer.get();
    if (!panel) return;
    RectTransform& r = panel->rectTransform();
    // Sharing one point, {0.5, 1} puts the panel's top middle on its parent's top middle.
    r.anchorMin = r.anchorMax = r.pivot = at;
    r.anchoredPosition = {0, 0};
}

}  // namespace wl
