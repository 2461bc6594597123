/*
 * Runs a cross-promotion interstitial from its remote texts and pictures to the caller's
 * after-callback. SetInterData fills the card ahead of time. ShowCustomInter then shows it with
 * the close button locked, and a second later StartCountDown starts the countdown that Update
 * advances each frame. When it runs out, EnableCloseButton unlocks the button. CloaseAd, reached
 * directly or through OnRedirect, hands control back to AdsManager, which ends the interstitial
 * request.
 */
#include "ads/CustomInterController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ads/AdsManager.h"
#include "ads/PictureRequest.h"
#include "ads/RemoteValues.h"
#include "platform/core/Debug.h"
#include "platform/services/pictures/PictureShrink.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace wl {

namespace {

constexpr float kLongestCountdown = 60;         // a remote typo must not make the ad unclosable
constexpr int kBlurWidth = 3, kBlurHeight = 5;  // the screen's shape in a few pixels: colours, no shapes

// Rounds up, so 2.1 seconds left read "3" and the text does not reach "0" while time remains.
std::string Whole(float seconds) { return std::to_string(static_cast<int>(std::ceil(seconds))); }

std::string CountdownNote(const std::string& text, const char* what) {
    std::string note = "CustInter_CountdownTime '";
    note.append(text).append("' ").append(what);
    return note;
}

// The countdown's length from its remote text: a whole number of seconds as meant. A decimal
// fraction counts up to the next second, and anything else (empty, negative, not a number) is
// no countdown at all, so the ad always becomes closable a second after it appeared.
float CountdownSeconds(const std::string& text) {
    // Examples: "5" gives 5, "90" is cut to 60, "2.3" fails the whole-number parse and counts 3,
    // and "5s" gives 0 because the parse below must use up the whole text.
    int whole = 0;
    if (TryParseRemoteInt(text, whole)) return std::clamp(static_cast<float>(whole), 0.f, kLongestCountdown);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", hence the isfinite test; a number too large for a
    // double is turned away by the error code.
    if (!text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(value)) {
        Debug::LogWarning(CountdownNote(text, "is not whole; counting whole seconds"));
        return std::clamp(static_cast<float>(std::ceil(value)), 0.f, kLongestCountdown);
    }
    Debug::LogWarning(CountdownNote(text, "is not a number; the ad can be closed at once"));
    return 0;
}

}  // namespace

bool ParsePanelColor(const std::string& code, Color& out) { return TryParseHtmlString("#" + code, out); }

int CustomInterController::getset_IsInterDone() { return PlayerPrefs::GetInt("getset_IsInterDone"); }

void CustomInterController::set_getset_IsInterDone(int value) { PlayerPrefs::SetInt("getset_IsInterDone", value); }

CustomInterController::CustomInterController() {
    // Invoke finds StartCountDown and EnableCloseButton by these texts, so a renamed method needs
    // the same change here and in its Invoke call.
    RegisterMethod("StartCountDown", [this] { StartCountDown(); });
    RegisterMethod("EnableCloseButton", [this] { EnableCloseButton(); });
    RegisterMethod("CloaseAd", [this] { CloaseAd(); });
    RegisterMethod("OnRedirect", [this] { OnRedirect(); });
}

// --- preparation ----------------------------------------------------------------------------

void CustomInterController::SetInterData() {
    // The settings are read when this runs; later changes to the titles, pictures or panel colour
    // need another call. The countdown text and the redirect link are read at the time of use
    // instead.
    const RemoteData& remote = RemoteValues();
    LoadImageFromURL(BannerImage, remote.CustInter__BannerLink);
    LoadImageFromURL(IconImage1, remote.CustInter__IconLink);
    for (Text* title : {TitleText1.get(), TitleText2.get()})
        if (title) title->text = remote.CustInter_AppTitle;
    if (Text* description = DescriptionText.get()) description->text = remote.CustInter_AppDescription;
    for (Image* image : {BannerImage.get(), IconImage1.get(), IconImage2.get(), PanelImage.get()})
        if (image) image->color = Color::White();
    // The panel was set to white just above, so an unreadable colour code leaves it white and the
    // rest of the card still stands.
    Color panel;
    if (!ParsePanelColor(remote.PanelColorCode, panel)) {
        Debug::LogWarning("Invalid Hex Color");
        return;
    }
    if (Image* image = PanelImage.get()) image->color = panel;
}

void CustomInterController::LoadImageFromURL(Ref<Image> ImageToSet, std::string url) {
    // Everything the coroutine needs comes in as a parameter, since its frame outlives this
    // temporary lambda and would not keep the lambda's captures. On a failed download the image
    // keeps the sprite it had.
    StartCoroutine([](CustomInterController* self, Ref<Image> target, std::string address) -> Routine {
        const std::shared_ptr<PictureRequest> request = RequestPicture(address);
        while (!request->isDone) co_await WaitFrames{1};
        if (!request->picture) {
            Debug::LogError("Failed to load image: " + request->error + " - URL: " + address);
            co_return;
        }
        if (Image* image = target.get()) self->PictureArrived(image, request->picture);
    }(this, std::move(ImageToSet), std::move(url)));
}

// Two of the downloads serve four images: the banner also feeds the blurred background, and the
// first icon is copied to the second, so neither copy needs a request of its own.
void CustomInterController::PictureArrived(Image* target, const SpriteRef& picture) {
    target->sprite = picture;
    if (target == BannerImage.get()) {
        // Behind the card, the banner's colours only: stretched sharp over the whole screen its
        // shapes showed as grey blocks under the dim.
        if (Image* blur = BlurBGImage.get()) {
            blur->color = Color::White();
            blur->sprite = Blurred(picture, kBlurWidth, kBlurHeight);
        }
    } else if (target == IconImage1.get()) {
        if (Image* second = IconImage2.get()) second->sprite = picture;
    }
}

// --- showing --------------------------------------------------------------------------------

void CustomInterController::ShowCustomInter() {
    // Stored as soon as the ad is shown rather than when it is closed, so quitting the game in the
    // middle of the ad still counts as having seen it.
    set_getset_IsInterDone(1);
    if (auto* group = GetComponent<CanvasGroup>()) group->alpha = 1;
    // StopSound raises the shared IsAdsRunning flag; CloaseAd has it worked out again through
    // StartSound.
    AdsManager::StopSound();
    SetCloseButtonInteractable(false);
    if (GameObject* ad = gameObject()->GetChild(0)) ad->SetActive(true);
    if (AdsManager* ads = AdsManager::Instance.get()) ads->DisableBanner();
    // For the first second the raw remote text stands here; with "2.3" the player sees "2.3" until
    // StartCountdown replaces it with "3".
    if (Text* countdown = CountdownText.get()) countdown->text = RemoteValues().CustInter_CountdownTime;
    Invoke("StartCountDown", 1);
}

void CustomInterController::StartCountDown() {
    StartCountdown(CountdownSeconds(RemoteValues().CustInter_CountdownTime));
}

void CustomInterController::StartCountdown(float countdownTime) {
    countdownDuration = countdownTime;
    elapsedTime = 0;
    isCountingDown = true;
    // The ring has to be switched on again because EnableCloseButton hides it at the end of a
    // countdown.
    if (Image* ring = AdCloseButtonWaiterImage.get()) {
        ring->gameObject()->SetActive(true);
        ring->fillAmount = 1;
    }
    if (Text* countdown = CountdownText.get()) {
        countdown->gameObject()->SetActive(true);
        countdown->text = Whole(countdownDuration);
    }
}

void CustomInterController::Update() {
    if (!isCountingDown) return;
    elapsedTime += Time::deltaTime();
    Image* ring = AdCloseButtonWaiterImage.get();
    Text* countdown = CountdownText.get();
    // Tested before the division below: with a duration of 0 the first update already ends the
    // countdown, so nothing is divided by zero.
    if (elapsedTime >= countdownDuration) {
        if (ring) ring->fillAmount = 0;
        if (countdown) countdown->text = std::string(1, '1');  // the counter rests at one
        // Cleared here so that later updates return early and EnableCloseButton is scheduled once
        // per countdown.
        isCountingDown = false;
        Invoke("EnableCloseButton", 0);  // on the next update
        return;
    }
    // With a duration of 3 and 1.2 seconds elapsed the ring is filled to 0.6 and the text, from
    // 1.8 left, reads "2".
    if (ring) ring->fillAmount = std::clamp(1 - elapsedTime / countdownDuration, 0.f, 1.f);
    if (countdown) countdown->text = Whole(std::clamp(countdownDuration - elapsedTime, 0.f, countdownDuration));
}

void CustomInterController::EnableCloseButton() {
    if (Image* ring = AdCloseButtonWaiterImage.get()) ring->gameObject()->SetActive(false);
    SetCloseButtonInteractable(true);
}

// The button sits on the ring's parent object, which is why the ring can be hidden without hiding
// the button. If the ring, its parent or the button is absent, nothing changes.
void CustomInterController::SetCloseButtonInteractable(bool interactable) {
    Image* ring = AdCloseButtonWaiterImage.get();
    GameObject* holder = ring ? ring->gameObject()->parent() : nullptr;
    if (Button* close = holder ? holder->GetComponent<Button>() : nullptr) close->interactable = interactable;
}

void CustomInterController::CloaseAd() {
    if (Image* blur = BlurBGImage.get()) blur->gameObject()->SetActive(false);
    AdsManager::StartSound();  // the ad is off the screen first: the flag tells what still covers it
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->EnableBanner();
        // Comes last because it runs the caller's after-callback, which should find the flag and
        // the banner already restored.
        ads->AfterInterAd();
    }
}

void CustomInterController::OnRedirect() {
    CloaseAd();
    // Only a link that really opened counts: a refused address (javascript:, file:) opened nothing.
    if (Application::OpenURL(RemoteValues().CustInter__RedirectionLink))
        AdsManager::LogEvent("Custom_Inter_Link_Opened");
}

}  // namespace wl
