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
    if (Text* name = accountName.get(); name && prompt) name->text = prompt->accountName;
}

void AccountChooser::OnDisable() {
    const SignInService* service = SignIn();
    if (service && service->OpenPrompt()) Answer(false);
    if (GameObject* shown = panel.get()) shown->SetActive(false);
}

void AccountChooser::ChooseAccount() { Answer(true); }

void AccountChooser::CancelAccount() { Answer(false); }

void AccountChooser::Answer(bool chosen) {
    if (SignInService* service = SignIn()) service->AnswerPrompt(chosen);
    if (GameObject* shown = panel.get()) shown->SetActive(false);
}

}  // namespace wl
