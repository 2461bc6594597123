/*
 * Builds the social login interface: one overlay frame holding the provider choice, the logged-in
 * panel and the desktop account chooser. The sign-in components are created first, because the
 * provider buttons bind straight to them, while closing and logging out go through HomeManager.
 * The frame and both cards are handed to the controller and start hidden, as does the chooser's
 * panel. A card is visible only when both it and the frame are active.
 */
#include "art/HomeArt.h"
#include "art/Pictures.h"
#include "frontend/AccountChooser.h"
#include "frontend/HomeManager.h"
#include "frontend/SigninSampleScript.h"
#include "frontend/aouthentication.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "scenes/home/HomeSlots.h"

namespace wl::home {

namespace {

// Shared by the provider choice and the logged-in panel, so swapping one for the other keeps the
// same outline.
constexpr Vector2 kCard{600, 640};

// The sign-in components: Google's, which signs in silently whenever the screen starts for a
// player who logged in with Google, and Facebook's, whose buttons only click.
struct SignInParts {
    // Plain pointers that own nothing: both components live on the "SignIn" object.
    SigninSampleScript* google = nullptr;
    aouthentication* facebook = nullptr;
};

SignInParts BuildSignIn() {
    // Created without a parent, so hiding the login frame or its cards does not deactivate the
    // sign-in components.
    GameObject* holder = GameObject::Create("SignIn");
    auto* google = holder->AddComponent<SigninSampleScript>();
    const std::string& clientId = CurrentLaunchOptions().services.signIn.clientId;
    // An empty id in the launch options leaves the component's own webClientId in place.
    if (!clientId.empty()) google->webClientId = clientId;
    return {google, holder->AddComponent<aouthentication>()};
}

// The choice of login provider.
GameObject* BuildProviderChoice(GameObject* frame, HomeManager* home, const SignInParts& signIn) {
    GameObject* card = kit::Box("socialPop2", frame, kCard, {0, 0});
    kit::Panel(card);
    kit::Label(card, "Title", "Log in", kit::kTitleFont * 3 / 4, {420, 80}, {0, 250}, kit::kInk, true);
    kit::Label(card, "Text", "Log in to battle players online\nand keep your record.", kit::kBodyFont, {520, 100},
               {0, 150}, kit::kMutedInk);
    // Bound to the Google component, not to `home`. The caption is inked because the button's face
    // is white.
    kit::InkCaption(kit::WideButton(card, "Google", {440, 104}, {0, 10}, Color::White(), "Google", art::IconGoogle(),
                                    signIn.google, "OnSignIn"));
    kit::WideButton(card, "Facebook", {440, 104}, {0, -120}, Color::FromBytes(66, 103, 178), "Facebook",
                    art::IconFacebook(), signIn.facebook, "btnFbLogin");
    kit::Label(card, "Note", "You can log out at any time.", kit::kSmallFont, {520, 40}, {0, -240}, kit::kMutedInk);
    kit::CloseButton(card, home, "onSocialLoginBack");
    card->SetActive(false);
    return card;
}

// The desktop account chooser: the computer's account as one row to pick, and "Cancel". Shown
// above the provider choice while the sign-in service asks; hidden otherwise.
void BuildAccountChooser(GameObject* frame) {
    // The component sits on an outer box and the visible panel is a child of it, so hiding the
    // panel leaves the chooser's own object active and able to show it again.
    auto* chooser = kit::Box("AccountChooser", frame, {720, 1280})->AddComponent<AccountChooser>();
    GameObject* dim = kit::Overlay("AccountPanel", chooser->gameObject());
    GameObject* card = kit::Box("Card", dim, {600, 520}, {0, 0});
    kit::Panel(card);
    kit::Label(card, "Title", "Choose an account", kit::kTitleFont * 2 / 3, {520, 70}, {0, 190}, kit::kInk, true);
    kit::Label(card, "Text", "to continue to Woolly Lanes", kit::kBodyFont, {520, 40}, {0, 130}, kit::kMutedInk);
    GameObject* account = kit::Box("Account", card, {520, 130}, {0, 10});
    // The row has no sprite, just a colour, and must be a raycast target for the button on it to
    // receive clicks.
    kit::Picture(account, nullptr, kit::kLilac)->raycastTarget = true;
    account->AddComponent<Button>()->Bind(chooser, "ChooseAccount");
    GameObject* badge = kit::Box("Badge", account, {104, 104}, {-190, 0});
    kit::Picture(badge, art::RoundButton(), kit::kBerry);
    chooser->accountPicture = kit::Picture(kit::Box("Avatar", badge, {80, 80}, {0, 2}), art::IconProfile());
    // Passes the function itself, not a picture, since the account is not known while the screen
    // is being built; the profile icon above stands in until then.
    chooser->pictureOf = &art::AccountAvatar;
    Text* name =
        kit::AsName(kit::Label(account, "Name", "", kit::kHeadingFont * 4 / 5, {360, 60}, {70, 16}, kit::kInk, true));
    name->alignment = TextAnchor::MiddleLeft;
    kit::Label(account, "Kind", "This computer's account", kit::kSmallFont, {360, 36}, {70, -30}, kit::kMutedInk)
        ->alignment = TextAnchor::MiddleLeft;
    kit::InkCaption(kit::WideButton(card, "Cancel", {300, 90}, {0, -170}, kit::kNeutral, "Cancel", nullptr, chooser,
                                    "CancelAccount"));
    chooser->panel = dim;
    chooser->accountName = name;
    dim->SetActive(false);
}

// The logged-in panel. Child 1 → 0 is the avatar, child 4 → 0 the name (a soft shadow) whose
// child 0 is the name itself.
GameObject* BuildLoggedInPanel(GameObject* frame, HomeManager* home) {
    // The child numbers follow creation order: title 0, avatar frame 1, log-out button 2, close
    // button 3, name row 4. Anything new belongs after the name row, or the numbers shift.
    GameObject* card = kit::Box("logInPop", frame, kCard, {0, 0});
    kit::Panel(card);
    kit::Label(card, "Title", "Logged in", kit::kTitleFont * 3 / 4, {420, 80}, {0, 250}, kit::kInk, true);
    GameObject* avatarFrame = kit::Box("AvatarFrame", card, {172, 172}, {0, 100});
    kit::Panel(avatarFrame, kit::kBerry);
    kit::Picture(kit::Box("Avatar", avatarFrame, {150, 150}, {0, 0}), art::AvatarDefaultPlayer());
    kit::WideButton(card, "Logout", {360, 100}, {0, -200}, kit::kDanger, "Log out", nullptr, home, "socialLogout");
    kit::CloseButton(card, home, "backFromLogin");
    // Created last although it sits above the log-out button, because it has to be child 4.
    GameObject* row = kit::Box("NameRow", card, {520, 70}, {0, -60});
    // The shadow is the parent, so the name is drawn over it. The shadow sits at -3 and its child
    // at +3 from there, which puts the name back at the row's centre, 3 above its shadow. Both
    // start empty and need the same text.
    Text* shadow = kit::AsName(
        kit::Label(row, "Name", "", kit::kHeadingFont, {520, 70}, {0, -3}, {0.23f, 0.16f, 0.25f, 0.25f}, true));
    kit::AsName(kit::Label(shadow->gameObject(), "Name", "", kit::kHeadingFont, {520, 70}, {0, 3}, kit::kInk, true));
    card->SetActive(false);
    return card;
}

}  // namespace

void BuildLoginPopups(GameObject* canvas, HomeManager* home) {
    const SignInParts signIn = BuildSignIn();
    GameObject* frame = kit::Overlay("socialPop1", canvas);
    home->socialPop2 = BuildProviderChoice(frame, home, signIn);
    home->logInPop = BuildLoggedInPanel(frame, home);
    // Added after the two cards, so that as a later sibling it is drawn over them.
    BuildAccountChooser(frame);
    frame->SetActive(false);
    home->socialPop1 = frame;
}

}  // namespace wl::home
