/*
 * Drives the home scene through button handlers, per-frame polling in Update and delayed steps
 * invoked by name. Play runs OnPlay, loadWait and startGamePlay in that order, while
 * forMultiplayer marks the match as a guest one and loads it at once; both store the opponent's
 * skin in PlayerPrefs before the scene changes. Popups open directly, but the store, settings and
 * help close through InterThen, so they can stay up until an interstitial has ended.
 * GlobalValue::isSound is the shared sound switch from which volumes and the button picture are
 * derived.
 */
#include "frontend/HomeManager.h"

#include <algorithm>

#include "ads/AdTimeSpan.h"
#include "ads/AdsManager.h"
#include "battle/GlobalValue.h"
#include "frontend/ToastMessage.h"
#include "frontend/Utils_.h"
#include "frontend/infoGetter.h"
#include "leaderboard/DataSender.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "platform/ui/Graphic.h"
#include "remote/RemoteData.h"

namespace wl {

namespace {
constexpr const char* kEnemyAnimalKey = "enemyAnimal";
constexpr const char* kSelfAnimalKey = "selfAnimal";
}  // namespace

HomeManager::HomeManager() {
    // Invoke finds its target by these strings, so "loadWait", "startGamePlay" and "Waitcomplete"
    // must match the names used in the delayed calls.
    const std::pair<const char*, void (HomeManager::*)()> operations[] = {
        {"OnPlay", &HomeManager::OnPlay},
        {"forMultiplayer", &HomeManager::forMultiplayer},
        {"onStoreBtn", &HomeManager::onStoreBtn},
        {"onBackStore", &HomeManager::onBackStore},
        {"OnSetting", &HomeManager::OnSetting},
        {"backFromSetting", &HomeManager::backFromSetting},
        {"OnHelp", &HomeManager::OnHelp},
        {"OnOkHelp", &HomeManager::OnOkHelp},
        {"Profile", &HomeManager::Profile},
        {"OnSound", &HomeManager::OnSound},
        {"Privacy_", &HomeManager::Privacy_},
        {"OnRate", &HomeManager::OnRate},
        {"OnShare", &HomeManager::OnShare},
        {"ShareScore", &HomeManager::ShareScore},
        {"playBtnTap", &HomeManager::playBtnTap},
        {"loadWait", &HomeManager::loadWait},
        {"startGamePlay", &HomeManager::startGamePlay},
        {"OnSocialLogin", &HomeManager::OnSocialLogin},
        {"onSocialLoginBack", &HomeManager::onSocialLoginBack},
        {"backFromLogin", &HomeManager::backFromLogin},
        {"socialLogout", &HomeManager::socialLogout},
        {"otherUI", &HomeManager::otherUI},
        {"Waitcomplete", &HomeManager::Waitcomplete},
    };
    for (const auto& [name, method] : operations) RegisterMethod(name, [this, method] { (this->*method)(); });
}

// --- lifecycle ------------------------------------------------------------------------------------

void HomeManager::Awake() {
    Application::SetTargetFrameRate(60);
    instance = this;
    if (BannerBool) return;
    // First home visit of the process: the banner and the leaderboard start once, for good.
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowBannerAd();
    if (DataSender* sender = DataSender::Instance.get()) sender->SetupLB();
    BannerBool = true;
}

void HomeManager::Start() {
    // Until this fires, OnSocialLogin answers with a please-wait toast. The flag it sets is
    // static, so later visits to the home screen pass at once.
    Invoke("Waitcomplete", 2);
    // forMultiplayer sets this flag before leaving for the match; clearing it here keeps a later
    // Play from inheriting guest mode.
    infoGetter::isGuest = false;
    SetActive(hlpBtn, true);
    SetActive(stngBtn, true);
    Application::SetSleepTimeout(SleepTimeout::NeverSleep);
    PlayerPrefs::SetString("EnemyChange", "");
    au = GetComponent<AudioSource>();
    if (AudioSource* click = au.get()) click->volume = GlobalValue::isSound ? 1.f : 0.f;
    if (Image* button = soundBtn.get()) button->sprite = GlobalValue::isSound ? sOn : Soff;
    ShowLoginIdentity();
    isTempsound = GlobalValue::isSound;
}

void HomeManager::Update() {
    const bool popupOpen = AnyPopupOpen();
    // The comparison is true exactly when the pole is in the wrong state (shown with a popup open,
    // or hidden with none), so SetActive is called on a change and not every frame.
    if (GameObject* pole = flagPole.get(); pole && pole->activeSelf() == popupOpen) pole->SetActive(!popupOpen);
    WatchNetwork();
    if (AudioSource* music = bgMusic.get()) music->volume = GlobalValue::isSound ? 0.3f : 0.f;
    if (Input::GetKeyUp(KeyCode::Escape)) {
        if (AudioSource* click = au.get()) click->Play();
        StartCoroutine(BackKey());
    }
}

bool HomeManager::AnyPopupOpen() const {
    const Ref<GameObject>* popups[] = {&helpPopUp,    &socialPop1, &socialPop2,   &logInPop,    &storePop,
                                       &loadingImage, &prepareCan, &mPlayerPopup, &settingPopup};
    return std::any_of(std::begin(popups), std::end(popups), [](const Ref<GameObject>* p) { return IsActive(*p); });
}

// The alert rises once per loss of the network and falls once when it returns.
void HomeManager::WatchNetwork() {
    GameObject* alert = Engine::Current().Find("noNetAlert");
    Animator* animator = alert ? alert->GetComponent<Animator>() : nullptr;
    const bool online = Application::IsNetworkReachable();
    // noNt remembers which side of the outage was last announced: a hundred offline frames play
    // the error sound once. It flips even without an animator, so a missing alert object does not
    // make the sound repeat.
    if (online && noNt == 1) {
        if (animator) {
            // The opposite trigger is cleared first because an unconsumed one stays set and could
            // fire after this one, leaving the alert in the wrong state.
            animator->ResetTrigger("callNonet");
            animator->SetTrigger("noNetReset");
        }
        noNt = 0;
    } else if (!online && noNt == 0) {
        PlayIfSound(na.get());
        if (animator) {
            animator->ResetTrigger("noNetReset");
            animator->SetTrigger("callNonet");
        }
        noNt = 1;
    }
}

// The first matching line wins; only the bare home screen quits, and never once a match is
// on its way.
Routine HomeManager::BackKey() {
    if (IsActive(socialPop2)) {
        onSocialLoginBack();
    } else if (IsActive(logInPop)) {
        backFromLogin();
    } else if (IsActive(helpPopUp)) {
        OnOkHelp();
    } else if (IsActive(mPlayerPopup)) {
        // The multiplayer popup closes through its own buttons only.
    } else if (IsActive(settingPopup)) {
        backFromSetting();
    } else if (IsActive(storePop)) {
        onBackStore();
    } else {
        co_await WaitSeconds{kCloseSeconds};
        // Tested after the wait, so a Play tap that brings up either screen during that half
        // second cancels the quit.
        if (!IsActive(prepareCan) && !IsActive(loadingImage)) Application::Quit();
    }
}

// --- play -------------------------------------------------------------------------------------

void HomeManager::OnPlay() {
    if (!Application::IsNetworkReachable()) {
        PlayIfSound(na.get());
        ShowToast(kNoNetworkToast);
        return;
    }
    playBtnTap();
    // Without a login, Play opens the login popups instead of a match, and nothing is scheduled;
    // the player has to press Play again afterwards.
    if (PlayerPrefs::GetInt(Utils_::LOGGED) == Utils_::NONE) {
        SetActive(socialPop1, true);
        SetActive(socialPop2, true);
        ShowMainButtons(false);
        return;
    }
    SetActive(loadingImage, true);
    // With the matchmaking wait added, the match loads 11 to 12.5 seconds after the tap (3 to 4.5,
    // then 8).
    Invoke("loadWait", Random::Range(3.f, 4.5f));
    doNotMatch();
}

void HomeManager::loadWait() {
    SetActive(loadingImage, false);
    SetActive(socialPop1, false);
    SetActive(socialPop2, false);
    SetActive(prepareCan, true);
    // Scheduled by name so that stopCrtn can still cancel it; once startGamePlay has run, there is
    // nothing left to cancel.
    Invoke("startGamePlay", kMatchmakingSeconds);
}

void HomeManager::startGamePlay() { SceneManager::LoadScene("Main"); }

void HomeManager::stopCrtn() { CancelInvoke("startGamePlay"); }

void HomeManager::forMultiplayer() {
    // The click comes from the pressed button's own source, not from au; a button without one is
    // simply silent, since PlayIfSound accepts null.
    if (GameObject* pressed = EventSystem::currentSelectedGameObject())
        PlayIfSound(pressed->GetComponent<AudioSource>());
    doNotMatch();
    infoGetter::isGuest = true;
    SceneManager::LoadScene("Main");
}

void HomeManager::doNotMatch() {
    const auto differs = [](const std::string& self) {
        return [self](const std::string& skin) { return skin != self; };
    };
    const std::string selfNow = PlayerPrefs::GetString(kSelfAnimalKey);
    // An unset skin counts as "white", the same default that the loop stores, so this check and
    // the loop's condition agree on what differs.
    const std::string self = selfNow.empty() ? "white" : selfNow;
    // Without another skin to draw the loop below could never end: a layout fault, said once.
    if (std::none_of(enemyAnimals.begin(), enemyAnimals.end(), differs(self))) {
        Debug::LogError("HomeManager: enemyAnimals holds no skin other than \"" + self + "\"");
        // An empty enemyAnimals ends here too, because none_of is true for an empty range; the
        // stored opponent skin is then left as it was.
        return;
    }
    do {
        const int drawn = Random::Range(0, static_cast<int>(enemyAnimals.size()));
        PlayerPrefs::SetString(kEnemyAnimalKey, enemyAnimals[static_cast<size_t>(drawn)]);
        // The default has to be stored before the condition is read: compared with an empty
        // string, a drawn "white" would pass as different although the player is shown as white.
        if (PlayerPrefs::GetString(kSelfAnimalKey).empty()) PlayerPrefs::SetString(kSelfAnimalKey, "white");
    } while (PlayerPrefs::GetString(kEnemyAnimalKey) == PlayerPrefs::GetString(kSelfAnimalKey));
}

// --- popups -----------------------------------------------------------------------------------

void HomeManager::InterThen(std::function<void()> after) {
    AdTimeSpan* timer = FindObjectOfType<AdTimeSpan>();
    AdsManager* ads = AdsManager::Instance.get();
    // A missing ads manager or a running cool-down must still run the callback, because it is what
    // closes the popup. Without a timer in the scene there is no cool-down, and the ad is
    // requested on every call.
    if (!ads || (timer && !timer->CanShowAdNow())) {
        after();
        return;
    }
    // The home screen claims the cool-down whenever it asks for an interstitial, so a player
    // who opens and closes popups in a row sees at most one ad in each cool-down. Offline no ad
    // can come, so nothing is claimed.
    if (timer && Application::IsNetworkReachable()) timer->claimAd();
    ads->ShowInterAd(std::move(after));
}

// The popup is taken by value because a coroutine's reference parameter could dangle once the
// routine is suspended at the wait.
Routine HomeManager::ClosePopup(Ref<GameObject> popup) {
    if (GameObject* frame = popup ? popup->GetChild(0) : nullptr)
        if (auto* animator = frame->GetComponent<Animator>()) animator->SetTrigger("back");
    co_await WaitSeconds{kCloseSeconds};
    // EAfterInter / DAfterInter: the popup goes once the interstitial (if any) has closed.
    InterThen([popup] {
        // Checked again because the object may have been destroyed while the animation or the ad
        // was running.
        if (popup) popup->SetActive(false);
    });
}

void HomeManager::onStoreBtn() {
    PlayIfSound(au.get());
    SetActive(storePop, true);
}

void HomeManager::onBackStore() {
    PlayIfSound(au.get());
    // AAfterInt: the store closes once the interstitial (if any) has closed.
    InterThen([store = storePop] {
        if (store) store->SetActive(false);
    });
}

void HomeManager::OpenWithClick(const Ref<GameObject>& popup) {
    playBtnTap();
    SetActive(popup, true);
}

void HomeManager::CloseWithClick(const Ref<GameObject>& popup) {
    playBtnTap();
    StartCoroutine(ClosePopup(popup));
}

void HomeManager::OnSetting() { OpenWithClick(settingPopup); }

void HomeManager::backFromSetting() { CloseWithClick(settingPopup); }

void HomeManager::OnHelp() { OpenWithClick(helpPopUp); }

void HomeManager::OnOkHelp() { CloseWithClick(helpPopUp); }

void HomeManager::Profile() { OpenWithClick(profilePopUp); }

void HomeManager::OnSound() {
    GlobalValue::isSound = !GlobalValue::isSound;
    isTempsound = GlobalValue::isSound;
    // Muting works through the volume because playBtnTap plays au without looking at the switch.
    if (AudioSource* click = au.get()) click->volume = GlobalValue::isSound ? 1.f : 0.f;
    if (Image* button = soundBtn.get()) button->sprite = GlobalValue::isSound ? sOn : Soff;
}

void HomeManager::Privacy_() {
    PlayIfSound(au.get());
    if (const RemoteData* remote = RemoteData::instance.get()) Application::OpenURL(remote->_PrivacyPolicyURL);
}

void HomeManager::OnRate() {
    playBtnTap();
    if (const RemoteData* remote = RemoteData::instance.get()) Application::OpenURL(remote->MyStoreLink);
}

// Sharing itself comes with the leaderboard; for now these only click.
void HomeManager::OnShare() { playBtnTap(); }

void HomeManager::ShareScore() { playBtnTap(); }

void HomeManager::playBtnTap() {
    // Called with sound off as well; Start and OnSound hold the volume at 0 then, so nothing is
    // heard.
    if (AudioSource* click = au.get()) click->Play();
}

// --- helpers ----------------------------------------------------------------------------------

void HomeManager::PlayIfSound(AudioSource* source) const {
    if (source && GlobalValue::isSound) source->Play();
}

void HomeManager::ShowToast(const std::string& text) const {
    if (ToastMessage* toast = FindObjectOfType<ToastMessage>()) toast->showToastOnUiThread(text);
}

void HomeManager::SetActive(const Ref<GameObject>& object, bool active) const {
    if (GameObject* o = object.get()) o->SetActive(active);
}

bool HomeManager::IsActive(const Ref<GameObject>& object) {
    const GameObject* o = object.get();
    // Uses the state in the hierarchy, so a popup that is itself active under an inactive parent
    // counts as closed.
    return o && o->activeInHierarchy();
}

Image* HomeManager::LoginAvatar() const {
    GameObject* button = loginBtn.get();
    // Relies on the scene's child order: button, frame, picture. A gap at any step gives null,
    // which callers have to check.
    GameObject* frame = button ? button->GetChild(0) : nullptr;
    GameObject* picture = frame ? frame->GetChild(0) : nullptr;
    return picture ? picture->GetComponent<Image>() : nullptr;
}

void HomeManager::ShowMainButtons(bool show) const {
    SetActive(hlpBtn, show);
    SetActive(stngBtn, show);
    SetActive(loginBtn, show);
}

}  // namespace wl
