#pragma once
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Sprite.h"

namespace wl {

class Image;
class Text;

/// Shows the sign-in service's in-window question (the desktop account chooser) while it is open:
/// the panel with the account's name, "ChooseAccount" to sign in with it and "CancelAccount" to
/// cancel. Closing the screen around it cancels the question, so no sign-in is left waiting.
class AccountChooser : public Component {
    WL_COMPONENT(AccountChooser)
public:
    AccountChooser();

    Ref<GameObject> panel;                                        // shown while the question is open
    Ref<Text> accountName;                                        // the account's display name
    Ref<Image> accountPicture;                                    // the picture the account will have
    std::function<SpriteRef(const std::string& name)> pictureOf;  // the scene's art for it

    void Update() override;
    void OnDisable() override;

    void ChooseAccount();
    void CancelAccount();

private:
    void Show(const std::string& name);
    void Answer(bool chosen);
    std::string shownName_;
};

}  // namespace wl
