/*
 * Lets the consent service ask the player through a popup of the game's own. The view registers
 * itself as the form presenter in Awake; when the service calls it, the view keeps the answer
 * callback and shows the popup. Either button then runs Choose, which hides the popup and passes
 * the decision to that callback.
 */
#include "scenes/ConsentForm.h"

#include "art/HomeArt.h"
#include "platform/core/Engine.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "scenes/UiKit.h"

namespace wl {

namespace {

// Null while no services are registered, so callers test the result first.
ConsentService* Consent() {
    Services* services = ServiceLocator::Get();
    return services ? services->consent.get() : nullptr;
}

// Shows the form for the consent platform and hands the user's choice back, once.
class ConsentFormView : public Component {
    WL_COMPONENT(ConsentFormView)
public:
    ConsentFormView() {
        RegisterMethod("OnConsentAccept", [this] { Choose(true); });
        RegisterMethod("OnConsentDecline", [this] { Choose(false); });
    }
    Ref<GameObject> form;

    void Awake() override {
        // The lambda holds a Ref instead of a bare pointer, so a call that comes after the view is
        // destroyed does nothing.
        if (ConsentService* consent = Consent())
            consent->SetFormPresenter([self = Ref<ConsentFormView>(this)](ConsentService::FormAnswer answer) {
                if (self) self->Open(std::move(answer));
            });
    }
    void OnDestroy() override {
        if (ConsentService* consent = Consent()) consent->SetFormPresenter(nullptr);
    }

private:
    void Open(ConsentService::FormAnswer answer) {
        answer_ = std::move(answer);
        if (GameObject* f = form.get()) f->SetActive(true);
    }
    void Choose(bool accepted) {
        if (GameObject* f = form.get()) f->SetActive(false);
        // No request is pending, for instance on a second click: the choice is dropped.
        if (!answer_) return;
        // The callback leaves the member before it runs, so it is called at most once, and a new
        // request made from inside it is not wiped afterwards.
        const ConsentService::FormAnswer answer = std::move(answer_);
        answer_ = nullptr;
        answer(accepted);
    }

    ConsentService::FormAnswer answer_;
};

}  // namespace

void BuildConsentForm(GameObject* root) {
    const kit::PopupParts popup = kit::Popup("ConsentForm", root, "Your privacy", {620, 760});
    GameObject* panel = popup.panel;
    kit::Picture(kit::Box("Icon", panel, {120, 120}, {0, 170}), art::IconPrivacy(), kit::kCalm);
    kit::Label(panel, "Text",
               "Woolly Lanes is free because it shows ads.\nMay our ad partners use data about this\ndevice to "
               "show you ads that suit you?\nYou will see ads either way.",
               kit::kSmallFont + 2, {560, 180}, {0, 10}, kit::kInk);
    // Sits on the root and not on the popup, so hiding the form does not deactivate the view with
    // it.
    auto* view = root->AddComponent<ConsentFormView>();
    view->form = popup.root;
    kit::CoverWith(popup.root, nullptr);  // back is swallowed: the form needs an answer
    kit::WideButton(panel, "Accept", {440, 100}, {0, -160}, kit::kGo, "Accept", nullptr, view, "OnConsentAccept");
    kit::WideButton(panel, "Decline", {440, 84}, {0, -280}, kit::kNeutral, "Decline", nullptr, view,
                    "OnConsentDecline");
}

}  // namespace wl
