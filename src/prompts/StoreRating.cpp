/*
 * Runs the rating popup from filling its texts to destroying itself. The constructor registers the
 * handlers under the names by which Invoke later calls them, so the two spellings must match. A
 * star tap shows the stars and goes to the store after a delay, while submitting goes at once;
 * both then close the popup, as does asking for a later reminder.
 */
#include "prompts/StoreRating.h"

#include "ads/AdsManager.h"
#include "platform/anim/Animator.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "platform/ui/Graphic.h"
#include "remote/RemoteData.h"

namespace wl {

namespace {
void SetText(const Ref<Text>& widget, const std::string& text) {
    if (Text* t = widget.get()) t->text = text;
}
}  // namespace

StoreRating::StoreRating() {
    RegisterMethodInt("TapOnStar", [this](int stars) { TapOnStar(stars); });
    RegisterMethod("RedirectAfterStarTap", [this] { RedirectAfterStarTap(); });
    RegisterMethod("SubmitReview", [this] { SubmitReview(); });
    RegisterMethod("RemindLater", [this] { RemindLater(); });
    RegisterMethod("SetDisableHere", [this] { SetDisableHere(); });
}

void StoreRating::Start() {
    FillStars(0);
    // Without remote data the texts keep what the layout gave them.
    if (const RemoteData* remote = RemoteData::instance.get()) {
        SetText(PopTitleTxt, remote->RatePop_Title);
        SetText(PopDescriptionTxt, remote->RatePop_Description);
        SetText(SubmitTxt, remote->Rate_SubmitTxt);
        SetText(NoThanksTxt, remote->Rate_NoThanksTxt);
    }
}

void StoreRating::FillStars(int count) {
    // The child at index 1 is switched on for the first `count` stars and off for the rest: 3
    // lights indexes 0 to 2, and 0 clears them all. Empty slots are skipped.
    for (size_t i = 0; i < AllStars.size(); ++i)
        if (GameObject* star = AllStars[i].get())
            if (GameObject* filled = star->GetChild(1)) filled->SetActive(static_cast<int>(i) < count);
}

void StoreRating::TapOnStar(int StInt) {
    FillStars(StInt);
    // Each tap sends the player on its own: two quick taps open the store twice.
    Invoke("RedirectAfterStarTap", kRedirectSeconds);
}

void StoreRating::GoToStore() {
    const RemoteData* remote = RemoteData::instance.get();
    if (remote && remote->IsFirebaseReady)
        AdsManager::LogEvent(AdsManager::ProductToken(Application::productName()) + "_Review_Given_Successfully");
    PlayerPrefs::SetInt("ReviewPopInt", 1);
    if (remote) Application::OpenURL(remote->MyStoreLink);
}

void StoreRating::PlayClose() {
    // The object stays for kCloseSeconds so the animation can play; without an Animator it just
    // waits that long.
    if (auto* animator = GetComponent<Animator>()) animator->SetBool("UpdateBack", true);
    Invoke("SetDisableHere", kCloseSeconds);
}

void StoreRating::RedirectAfterStarTap() {
    GoToStore();
    PlayClose();
}

void StoreRating::SubmitReview() {
    GoToStore();
    PlayClose();
}

void StoreRating::RemindLater() {
    // ReviewPopInt is left alone here, as only GoToStore sets it.
    PlayerPrefs::SetInt("StoreReviewInt", 0);
    PlayClose();
}

void StoreRating::SetDisableHere() { Destroy(gameObject()); }

}  // namespace wl
