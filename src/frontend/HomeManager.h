#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Sprite.h"

namespace wl {

class AudioSource;
class Image;

/// The controller of the home screen "HomeScreen": the two ways into a match (Play, online-
/// presented, and the guest match), the popups (store, settings, help, profile, multiplayer, the
/// social login), the sound switch, the links, the no-network alert and the back key.
class HomeManager : public Component {
    WL_COMPONENT(HomeManager)
public:
    /// What Play says when there is no network.
    static constexpr const char* kNoNetworkToast = "Network unvailble, please try again";
    /// Seconds the closing routines (and the back key's quit) wait for a "back" animation.
    static constexpr float kCloseSeconds = 0.5f;
    /// Seconds from the matchmaking screen to the match.
    static constexpr float kMatchmakingSeconds = 8;

    HomeManager();

    Ref<Image> soundBtn;
    SpriteRef sOn, Soff;
    Ref<AudioSource> au;  // the click sound, taken from the own object at start
    Ref<AudioSource> na;  // the error sound
    Ref<AudioSource> bgMusic;
    Ref<GameObject> helpPopUp, settingPopup, profilePopUp, storePop, mPlayerPopup;
    Ref<GameObject> socialPop1, socialPop2, logInPop;
    Ref<GameObject> hlpBtn, stngBtn, loginBtn;
    Ref<GameObject> loadingImage;  // the overlay before matchmaking
    Ref<GameObject> prepareCan;    // the matchmaking screen
    Ref<GameObject> flagPole;      // shown only while no popup is open
    /// Skin names the opponent's skin is drawn from.
    std::vector<std::string> enemyAnimals;
    /// 1 while the no-network alert is raised.
    int noNt = 0;
    bool isTempsound = true;

    static inline Ref<HomeManager> instance;
    /// The first home visit of the process has asked for the banner and set up the leaderboard.
    static inline bool BannerBool = false;
    /// False until 2 s after the first home screen of the process started.
    static inline bool iswaitprofile = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // --- buttons -------------------------------------------------------------------------------
    void OnPlay();
    void forMultiplayer();
    void onStoreBtn();
    void onBackStore();
    void OnSetting();
    void backFromSetting();
    void OnHelp();
    void OnOkHelp();
    void Profile();
    void OnSound();
    void Privacy_();
    void OnRate();
    void OnShare();
    void ShareScore();
    /// The click sound (also used by the login popups).
    void playBtnTap();

    // --- the play flow -------------------------------------------------------------------------
    /// Chooses the opponent's skin, never the player's own.
    void doNotMatch();
    void loadWait();
    void startGamePlay();
    /// Cancels the pending start of the match (the matchmaking lost the network).
    void stopCrtn();

    // --- the social login popups -----------------------------------------------------------------
    void OnSocialLogin();
    void onSocialLoginBack();
    void backFromLogin();
    void socialLogout();
    void otherUI();
    /// The signed-in player's avatar has arrived: the popups close and the login button shows it.
    void afterlogin();
    void Waitcomplete();

    /// Asks for an interstitial on a popup's way back when the cool-down allows (and claims the
    /// cool-down), then runs `after`; runs `after` at once otherwise.
    static void InterThen(std::function<void()> after);

private:
    void PlayIfSound(AudioSource* source) const;
    void ShowToast(const std::string& text) const;
    void SetActive(const Ref<GameObject>& object, bool active) const;
    static bool IsActive(const Ref<GameObject>& object);
    bool AnyPopupOpen() const;
    void WatchNetwork();
    /// Plays the "back" animation of the popup's frame, waits, then closes it through InterThen.
    Routine ClosePopup(Ref<GameObject> popup);
    /// The click sound, then the popup opens / closes with its animation.
    void OpenWithClick(const Ref<GameObject>& popup);
    void CloseWithClick(const Ref<GameObject>& popup);
    Routine BackKey();
    /// The login button's avatar image (child 0 → child 0).
    Image* LoginAvatar() const;
    /// The login button shows the player's avatar and, while logged in, the name under it.
    void ShowLoginIdentity() const;
    void ShowMainButtons(bool show) const;
};

}  // namespace wl
