#include "art/HomeArt.h"
#include "art/Pictures.h"
#include "frontend/HomeManager.h"
#include "platform/ui/Graphic.h"
#include "scenes/UiKit.h"
#include "scenes/home/HomeSlots.h"

namespace wl::home {

namespace {

constexpr Vector2 kCard{600, 640};

// The choice of login provider. Until the sign-in arrives its buttons only click.
GameObject* BuildProviderChoice(GameObject* frame, HomeManager* home) {
    GameObject* card = kit::Box("socialPop2", frame, kCard, {0, 0});
    kit::Panel(card);
    kit::Label(card, "Title", "Log in", kit::kTitleFont * 3 / 4, {420, 80}, {0, 250}, kit::kInk, true);
    kit::Label(card, "Text", "Log in to battle players online\nand keep your record.", kit::kBodyFont, {520, 100},
               {0, 150}, kit::kMutedInk);
    kit::WideButton(card, "Google", {440, 104}, {0, 10}, Color::White(), "Google", art::IconGoogle(), home,
                    "playBtnTap")
        ->GetChild(0)
        ->GetComponent<Text>()
        ->color = kit::kInk;
    kit::WideButton(card, "Facebook", {440, 104}, {0, -120}, Color::FromBytes(66, 103, 178), "Facebook",
                    art::IconFacebook(), home, "playBtnTap");
    kit::Label(card, "Note", "You can log out at any time.", kit::kSmallFont, {520, 40}, {0, -240}, kit::kMutedInk);
    kit::CloseButton(card, home, "onSocialLoginBack");
    card->SetActive(false);
    return card;
}

// The logged-in panel. Child 1 → 0 is the avatar, child 4 → 0 the name (a soft shadow) whose
// child 0 is the name itself.
GameObject* BuildLoggedInPanel(GameObject* frame, HomeManager* home) {
    GameObject* card = kit::Box("logInPop", frame, kCard, {0, 0});
    kit::Panel(card);
    kit::Label(card, "Title", "Logged in", kit::kTitleFont * 3 / 4, {420, 80}, {0, 250}, kit::kInk, true);
    GameObject* ring = kit::Box("AvatarFrame", card, {190, 190}, {0, 100});
    kit::Picture(ring, art::RoundButton(), kit::kBerry);
    kit::Picture(kit::Box("Avatar", ring, {150, 150}, {0, 4}), art::AvatarDefaultPlayer());
    kit::WideButton(card, "Logout", {360, 100}, {0, -200}, kit::kDanger, "Log out", nullptr, home, "socialLogout");
    kit::CloseButton(card, home, "backFromLogin");
    GameObject* row = kit::Box("NameRow", card, {520, 70}, {0, -60});
    Text* shadow =
        kit::Label(row, "Name", "", kit::kHeadingFont, {520, 70}, {0, -3}, {0.23f, 0.16f, 0.25f, 0.25f}, true);
    kit::Label(shadow->gameObject(), "Name", "", kit::kHeadingFont, {520, 70}, {0, 3}, kit::kInk, true);
    card->SetActive(false);
    return card;
}

}  // namespace

void BuildLoginPopups(GameObject* canvas, HomeManager* home) {
    GameObject* frame = kit::Overlay("socialPop1", canvas);
    home->socialPop2 = BuildProviderChoice(frame, home);
    home->logInPop = BuildLoggedInPanel(frame, home);
    frame->SetActive(false);
    home->socialPop1 = frame;
}

}  // namespace wl::home
