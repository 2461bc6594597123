/*
 * Loads a native ad, shows it in a panel and keeps the game's layout clear of that panel. The
 * network's answer is moved to the main thread, where NativeLoaded only stores the ad and raises
 * isNativeLoaded; Update picks the flag up, displays the ad and schedules the next load. Update
 * also reserves the panel's strip of the safe area for as long as the panel is visible.
 */
#include "ads/NativeAdPanel.h"

#include "ads/AdsManager.h"
#include "ads/MainThreadHop.h"
#include "ads/RemoteValues.h"
#include "platform/core/Debug.h"
#include "platform/core/SafeArea.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/system/Application.h"
#include "platform/ui/Graphic.h"

namespace wl {

namespace {

constexpr const char* kStripOwner = "native ad";

bool NativeAdsOff() { return RemoteValues().Provider_NativeAd.empty() || RemoteValues().Provider_NativeAd == "None"; }

}  // namespace

NativeAdPanel::NativeAdPanel() {
    RegisterMethod("LoadNativeAds", [this] { LoadNativeAds(); });
}

void NativeAdPanel::Start() { HidePanel(); }

void NativeAdPanel::HidePanel() {
    if (GameObject* panel = NativeAdsContainer.get()) panel->SetActive(false);
}

void NativeAdPanel::LoadNativeAds() {
    if (NativeAdsOff()) return;
    // The engine draws every text in one font, so only the border takes the scene's style.
    if (Image* border = NativeAdBorder.get(); border && AdsManager::Instance)
        border->color = AdsManager::Instance->NativeAdBorderColor;
    // Runs before the service is looked up, so a subclass gets to place or hide its panel even
    // when the load then fails.
    PrepareLoad();
    Services* services = ServiceLocator::Get();
    AdmobService* service = services ? services->admob.get() : nullptr;
    if (!service) {
        // Takes the same path as a network failure, so the panel is hidden and LoadFailed runs;
        // the log reads "Native Ads: no ad service".
        NativeFailed({0, ": no ad service"});
        return;
    }
    service->LoadNativeAd(
        RemoteValues().AdMob_NativeId, {},
        OnMainThread<std::shared_ptr<NativeAd>>(
            this, [](NativeAdPanel& self, std::shared_ptr<NativeAd> ad) { self.NativeLoaded(std::move(ad)); }),
        OnMainThread<AdError>(this, [](NativeAdPanel& self, AdError error) { self.NativeFailed(error); }));
}

void NativeAdPanel::NativeLoaded(std::shared_ptr<NativeAd> ad) {
    isNativeLoaded = true;
    Debug::Log("Native Ads Loaded");
    nativeAd = std::move(ad);
}

void NativeAdPanel::NativeFailed(const AdError& error) {
    Debug::Log("Native Ads" + error.message);
    isNativeLoaded = false;
    HidePanel();
    LoadFailed();
}

void NativeAdPanel::Update() {
    DisplayLoaded();
    KeepClearOfGame();
}

void NativeAdPanel::DisplayLoaded() {
    // While the network is unreachable the flag stays up, so an ad that is already loaded appears
    // once the connection is back.
    if (!Application::IsNetworkReachable() || !isNativeLoaded || NativeAdsOff()) return;
    // Lowered first, so one loaded ad leads to one display and one scheduled reload. An ad without
    // an icon is not shown, but its reload is still scheduled.
    isNativeLoaded = false;
    if (nativeAd && nativeAd->GetIconTexture()) Display();
    Invoke("LoadNativeAds", kReloadSeconds);
}

// A shown panel takes the banner's strip of the screen, so the game lays itself out beside it.
void NativeAdPanel::KeepClearOfGame() {
    const GameObject* panel = NativeAdsContainer.get();
    if (!panel || !panel->activeInHierarchy()) {
        SafeArea::SetStrip(kStripOwner, std::nullopt);
        return;
    }
    // An anchor at y = 1 reserves the top edge and one at y = 0 the bottom, as deep as the panel
    // is high.
    const auto edge = panel->rectTransform().anchorMin.y > 0.5f ? SafeArea::Edge::Top : SafeArea::Edge::Bottom;
    SafeArea::SetStrip(kStripOwner, SafeArea::Strip{edge, panel->RectSize().y});
}

// Update no longer runs to release the strip, so it is given back here.
void NativeAdPanel::OnDestroy() { SafeArea::SetStrip(kStripOwner, std::nullopt); }

// Needs a stored ad with an icon, which DisplayLoaded checks before the call.
void NativeAdPanel::Display() {
    if (Image* icon = imgNativeads.get()) {
        icon->sprite = nativeAd->GetIconTexture();
        nativeAd->RegisterIconImageGameObject(icon->gameObject()->GetChild(0));
    }
    if (Text* title = NativeTitleTxt.get()) title->text = nativeAd->GetHeadlineText();
    if (Text* body = NativeDescriptionTxt.get()) body->text = nativeAd->GetBodyText();
    if (GameObject* panel = NativeAdsContainer.get()) panel->SetActive(true);
    if (GameObject* choices = objAdChoice.get()) nativeAd->RegisterAdChoicesLogoGameObject(choices->GetChild(0));
    Displayed();
}

}  // namespace wl
