/*
 * Prepares, shows and closes an app-open ad built from the remote settings. SetAppOpenData fills
 * the texts and starts three downloads; each picture that arrives goes through PictureArrived, and
 * the third one marks the ad as loaded and may show it at once. ShowAppOpenAd needs that mark, the
 * remote switch and a screen with no other ad on it. While the ad is up it holds the shared
 * AdsManager::IsAdsRunning flag and the banner is off; CloaseAd gives both back.
 */
#include "ads/CustomAppOpenAd.h"

#include "ads/AdsManager.h"
#include "ads/PictureRequest.h"
#include "ads/RemoteValues.h"
#include "platform/core/Debug.h"
#include "platform/system/Application.h"
#include "platform/ui/Graphic.h"

namespace wl {

CustomAppOpenAd::CustomAppOpenAd() {
    RegisterMethod("CloaseAd", [this] { CloaseAd(); });
    RegisterMethod("OnRedirect", [this] { OnRedirect(); });
}

void CustomAppOpenAd::SetAppOpenData() {
    IsAllDataLoaded = false;
    AllSpritesSet = 0;
    // Raised before the downloads start, because each one takes the number with it. A second call
    // makes it 2, and a picture still on its way from the first call arrives with 1 and is not
    // counted.
    ++preparation_;
    const RemoteData& remote = RemoteValues();
    LoadImageFromURL(BannerImage, remote.CustAppOpen__AdBannerLink);
    LoadImageFromURL(IconImage, remote.CustAppOpen__AdAppIconLink);
    LoadImageFromURL(LocalGameAppIcon, remote.CustAppOpen__LocalGameIconLink);
    if (Text* title = TitleText.get()) title->text = remote.CustAppOpen__ADGameName;
    if (Text* description = DescriptionText.get()) description->text = remote.CustAppOpen__AdDescription;
    if (Text* name = LocalGameName.get()) name->text = Application::productName();
    for (Image* image : {BannerImage.get(), IconImage.get(), LocalGameAppIcon.get()})
        if (image) image->color = Color::White();
}

void CustomAppOpenAd::LoadImageFromURL(Ref<Image> ImageToSet, std::string url) {
    // The lambda captures nothing: a coroutine's frame copies its parameters, while captures would
    // be lost with the temporary lambda at the first wait.
    StartCoroutine([](CustomAppOpenAd* self, Ref<Image> target, std::string address, int preparation) -> Routine {
        const std::shared_ptr<PictureRequest> request = RequestPicture(address);
        while (!request->isDone) co_await WaitFrames{1};
        if (!request->picture) {
            Debug::LogError("Failed to load image: " + request->error + " - URL: " + address);
            co_return;
        }
        if (Image* image = target.get()) image->sprite = request->picture;
        self->PictureArrived(preparation);
    }(this, std::move(ImageToSet), std::move(url), preparation_));
}

void CustomAppOpenAd::PictureArrived(int preparation) {
    if (preparation != preparation_) return;
    // A failed download never gets here, so with one failure the count stops at 2 and the ad stays
    // unloaded until the next preparation.
    if (++AllSpritesSet != 3) return;
    IsAllDataLoaded = true;
    if (RemoteValues().Show_FirstAppOpen) ShowAppOpenAd();
}

void CustomAppOpenAd::ShowAppOpenAd() {
    if (!RemoteValues().CustAppOpen__Show) return;
    if (AdsManager::IsAdsRunning) {  // something covers the game already, maybe this very ad
        CloaseAd();
        return;
    }
    if (!IsAllDataLoaded) return;
    AdsManager::LogEvent("Custom_AppOpen_Impressed");
    if (auto* group = GetComponent<CanvasGroup>()) group->alpha = 1;
    AdsManager::StopSound();
    if (GameObject* ad = gameObject()->GetChild(0)) ad->SetActive(true);
    if (AdsManager* ads = AdsManager::Instance.get()) ads->DisableBanner();
    shown_ = true;
}

void CustomAppOpenAd::CloaseAd() {
    if (auto* group = GetComponent<CanvasGroup>()) group->alpha = 0;
    if (GameObject* ad = gameObject()->GetChild(0)) ad->SetActive(false);
    AdsManager::StartSound();  // the ad is off the screen first: the flag tells what still covers it
    shown_ = false;
    if (AdsManager* ads = AdsManager::Instance.get()) ads->EnableBanner();
}

void CustomAppOpenAd::OnRedirect() {
    // Counts the tap itself, whether or not the link then opens.
    AdsManager::LogEvent("Custom_AppOpen_Clicked");
    CloaseAd();
    Application::OpenURL(RemoteValues().CustAppOpen__RedirectionLink);
}

}  // namespace wl
