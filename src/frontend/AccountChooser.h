#pragma once
#include "platform/core/Engine.h"

namespace wl {

class Text;

/// Shows the sign-in service's in-window question (the desktop account chooser) while it is open:
/// the panel with the account's name, "ChooseAccount" to sign in with it and "CancelAccount" to
/// cancel. Closing the screen around it cancels the question, so no sign-in is left waiting.
class AccountChooser : public Component {
    WL_COMPONENT(AccountChooser)
public:
    AccountChooser();

    Ref<GameObject> panel;  // shown while the question is open
    Ref<Text> accountName;  // the account's display name

    void Update() override;
    void OnDisable() override;

    void ChooseAccount();
    void CancelAccount();

private:
    void Answer(bool chosen);
};

}  // namespace wl
