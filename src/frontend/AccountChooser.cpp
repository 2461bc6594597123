/*
 * Polls the sign-in service every frame and mirrors its open prompt on a panel, so the panel's
 * visibility follows the service's state. Both buttons, and disabling the component while a prompt
 * is open, end in Answer, which passes the decision to the service and hides the panel.
 */
#include "frontend/AccountChooser.h"

#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/ui/Graphic.h"

namespace wl {

namespace {

SignInService* SignIn() {
    Services* services = ServiceLocator::Get();
    return services ? services->signIn.get() : nullptr;
}

}  // namespace

AccountChooser::AccountChooser() {
    RegisterMethod("ChooseAccount", [this] { ChooseAccount(); });
    RegisterMethod("CancelAccount", [this] { CancelAccount(); });
}

void AccountChooser::Update() {
    const SignInService* service = SignIn();
    const SignInPrompt* prompt = service ? service->OpenPrompt() : nullptr;
    if (GameObject* shown = panel.get(); shown && shown->activeSelf() != (prompt != nullptr))
        shown->SetActive(prompt != nullptr);
    // The name and picture are rewritten when the name changes; Answer clears shownName_, so a
    // second prompt for the same account is filled in again.
    if (prompt && prompt->accountName != shownName_) Show(prompt->accountName);
}

void AccountChooser::Show(const std::string& name) {
    shownName_ = name;
    if (Text* text = accountName.get()) text->text = name;
    if (Image* picture = accountPicture.get(); picture && pictureOf) picture->sprite = pictureOf(name);
}

void AccountChooser::OnDisable() {
    const SignInService* service = SignIn();
    // With no open prompt, disabling just hides the panel and sends no answer.
    if (service && service->OpenPrompt()) Answer(false);
    if (GameObject* shown = panel.get()) shown->SetActive(false);
}

void AccountChooser::ChooseAccount() { Answer(true); }

void AccountChooser::CancelAccount() { Answer(false); }

void AccountChooser::Answer(bool chosen) {
    shownName_.clear();
    if (SignInService* service = SignIn()) service->AnswerPrompt(chosen);
    if (GameObject* shown = panel.get()) shown->SetActive(false);
}

}  // namespace wl
