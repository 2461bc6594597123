// The home screen's side of the social login: the login button, the closing of its popups and the
// logout. The sign-in itself (and what fills the player's name and avatar) lives with the sign-in
// component SigninSampleScript.
#include "battle/GlobalValue.h"
#include "frontend/HomeManager.h"
#include "frontend/SigninSampleScript.h"
#include "frontend/Utils_.h"
#include "frontend/aouthentication.h"
#include "frontend/infoGetter.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "platform/ui/Graphemes.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"

namespace wl {

namespace {

// The player's avatar as the scene's infoGetter holds it.
SpriteRef PlayerAvatar() {
    const infoGetter* info = FindObjectOfType<infoGetter>();
    const Image* image = info ? info->GetComponent<Image>() : nullptr;
    return image ? image->sprite : nullptr;
}

// The player's name text as the scene's infoGetter holds it (its child 0), or null.
const Text* PlayerNameText() {
    const infoGetter* info = FindObjectOfType<infoGetter>();
    const GameObject* holder = info ? info->gameObject()->GetChild(0) : nullptr;
    return holder ? holder->GetComponent<Text>() : nullptr;
}

// A name that fits under the login button: at most eight characters, cut ones end in "…".
std::string ShortName(const std::string& name) {
    constexpr int kShown = 8;
    if (Graphemes::Count(name) <= kShown) return name;
    return name.substr(0, Graphemes::PrefixOfCount(name, kShown - 1)) + "\u2026";
}

}  // namespace

void HomeManager::Waitcomplete() { iswaitprofile = true; }

void HomeManager::OnSocialLogin() {
    if (!Application::IsNetworkReachable()) {
        PlayIfSound(na.get());
        ShowToast("Network Unvailble, please try again..");
        return;
    }
    if (!iswaitprofile) {
        ShowToast("Please wait, Data Fatching..");
        return;
    }
    PlayIfSound(au.get());
    ShowMainButtons(false);
    SetActive(socialPop1, true);
    if (PlayerPrefs::GetInt(Utils_::LOGGED) == Utils_::NONE) {
        SetActive(socialPop2, true);
        return;
    }
    SetActive(logInPop, true);
    GameObject* panel = logInPop.get();
    if (!panel) return;
    GameObject* avatarFrame = panel->GetChild(1);
    GameObject* avatar = avatarFrame ? avatarFrame->GetChild(0) : nullptr;
    if (Image* image = avatar ? avatar->GetComponent<Image>() : nullptr) image->sprite = PlayerAvatar();
    const Text* source = PlayerNameText();
    GameObject* nameRow = panel->GetChild(4);
    GameObject* first = nameRow ? nameRow->GetChild(0) : nullptr;
    GameObject* second = first ? first->GetChild(0) : nullptr;
    for (GameObject* line : {first, second})
        if (Text* text = line ? line->GetComponent<Text>() : nullptr; text && source) text->text = source->text;
}

void HomeManager::onSocialLoginBack() {
    PlayIfSound(au.get());
    // bAfterInter: every login popup closes and the main buttons come back.
    InterThen([self = Ref<HomeManager>(this)] {
        if (!self) return;
        self->ShowMainButtons(true);
        self->SetActive(self->socialPop1, false);
        self->SetActive(self->socialPop2, false);
        self->SetActive(self->logInPop, false);
    });
}

void HomeManager::backFromLogin() {
    PlayIfSound(au.get());
    // CAfterInter: the logged-in panel closes and the main buttons come back.
    InterThen([self = Ref<HomeManager>(this)] {
        if (!self) return;
        self->SetActive(self->socialPop1, false);
        self->SetActive(self->logInPop, false);
        self->ShowMainButtons(true);
    });
}

void HomeManager::socialLogout() {
    PlayIfSound(au.get());
    const int logged = PlayerPrefs::GetInt(Utils_::LOGGED);
    if (logged == Utils_::GG) {
        if (SigninSampleScript* google = FindObjectOfType<SigninSampleScript>()) google->OnSignOut();
        SetActive(logInPop, false);
    } else if (logged == Utils_::Fb) {
        if (aouthentication* facebook = FindObjectOfType<aouthentication>()) facebook->btnFbLogout();
    }
    SigninSampleScript::signedInPicture.reset();
    PlayerPrefs::SetInt(Utils_::LOGGED, Utils_::NONE);
    PlayerPrefs::Save();
    SetActive(socialPop1, false);
    SetActive(logInPop, false);
    ShowMainButtons(true);
    PlayIfSound(au.get());
    infoGetter* info = FindObjectOfType<infoGetter>();
    if (Image* image = info ? info->GetComponent<Image>() : nullptr) image->sprite = info->defaultPlayer;
    ShowLoginIdentity();
}

void HomeManager::otherUI() { SetActive(loginBtn, false); }

void HomeManager::afterlogin() {
    SetActive(socialPop1, false);
    SetActive(socialPop2, false);
    ShowMainButtons(true);
    ShowLoginIdentity();
}

void HomeManager::ShowLoginIdentity() const {
    const SpriteRef avatar = PlayerAvatar();
    if (Image* target = LoginAvatar(); target && avatar) target->sprite = avatar;
    GameObject* button = loginBtn.get();
    GameObject* caption = button ? button->GetChild(1) : nullptr;
    Text* text = caption ? caption->GetComponent<Text>() : nullptr;
    if (!text) return;
    const Text* source = PlayerNameText();
    const std::string name = source ? source->text : std::string();
    text->text = PlayerPrefs::GetInt(Utils_::LOGGED) == Utils_::NONE || name.empty() ? "Log in" : ShortName(name);
}

}  // namespace wl
