/*
 * Fills the update popup with its remote texts once, then lets both buttons end the same way: a
 * delayed call, by registered name, that destroys the object. Without remote data the labels keep
 * the text they were built with and no store page opens, yet the popup still goes away.
 */
#include "prompts/UpdateController.h"

#include "ads/AdsManager.h"
#include "platform/anim/Animator.h"
#include "platform/system/Application.h"
#include "platform/ui/Graphic.h"
#include "remote/RemoteData.h"

namespace wl {

UpdateController::UpdateController() {
    RegisterMethod("UpdateApp", [this] { UpdateApp(); });
    RegisterMethod("CloseMenu", [this] { CloseMenu(); });
    RegisterMethod("SetDisableHere", [this] { SetDisableHere(); });
}

void UpdateController::Start() {
    const RemoteData* remote = RemoteData::instance.get();
    if (!remote) return;
    const std::pair<const Ref<Text>*, const std::string*> texts[] = {
        {&Update_TitleText, &remote->Update_TitleText},
        {&Update_DescriptionText, &remote->Update_DescriptionText},
        {&Update_ButtonText, &remote->Update_ButtonText},
        {&UpdateLater_Text, &remote->Update_LaterText}};
    for (const auto& [widget, text] : texts)
        if (Text* t = widget->get()) t->text = *text;
}

void UpdateController::UpdateApp() {
    const RemoteData* remote = RemoteData::instance.get();
    // Logging needs the cloud services up; the link does not, since MyStoreLink is read from the
    // cache before the fetch starts.
    if (remote && remote->IsFirebaseReady)
        AdsManager::LogEvent(AdsManager::ProductToken(Application::productName()) + "_Update_Game_Successfully");
    if (remote) Application::OpenURL(remote->MyStoreLink);
    Invoke("SetDisableHere", kCloseSeconds);
}

void UpdateController::CloseMenu() {
    // The trigger only starts the closing animation, so the object has to live another 0.85
    // seconds for it to play.
    if (auto* animator = GetComponent<Animator>()) animator->SetTrigger("UpdateBack");
    Invoke("SetDisableHere", kCloseSeconds);
}

void UpdateController::SetDisableHere() { Destroy(gameObject()); }

}  // namespace wl
