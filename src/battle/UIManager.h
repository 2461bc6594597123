#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Sprite.h"

namespace wl {

class Text;

/// The screen controller of the match: pause panel, result screens, the extra-life offer,
/// emojis, leaving and restarting, and the recording of every result.
class UIManager final : public Component {
    WL_COMPONENT(UIManager)
public:
    /// How long an emoji stays on screen.
    static constexpr float kEmojiSeconds = 2.5f;
    /// Life a watched reward gives back, and the most life there is.
    static constexpr float kLifeReward = 20, kMaxLife = 100;

    UIManager();

    static inline Ref<UIManager> instance;
    /// Wins and losses since the process started; never stored.
    static inline int32_t winInt = 0;
    static inline int32_t looseInt = 0;

    Ref<GameObject> pauseCan;
    Ref<GameObject> winCanvas;
    Ref<GameObject> looseCanvas;
    /// One emoji: an object with an image.
    const Prefab* emoji = nullptr;
    /// Parent of the player's own emojis.
    Ref<GameObject> emojiParent;
    /// Emoji pictures by emoji number, shared by both sides.
    std::vector<SpriteRef> emojiSprite;
    /// Tells the player to wait for the opponent (online-presented match).
    Ref<GameObject> waitrPop;
    /// The click sound; also the button click sound of the ad and leaderboard screens in the match.
    Ref<AudioSource> au;
    /// The error sound.
    Ref<AudioSource> naSource;
    /// The extra-life offer (opened by the player's side).
    Ref<GameObject> askLifePop;
    /// 1 when the match was not being played at the moment of pausing.
    int a = 0;
    // The numbers of the win screen and of the lose screen.
    Ref<Text> WPlayerWin, WPlayerLoose, WWEnemyWin, WEnemyLoose, WRatio, WBattleText;
    Ref<Text> LPlayerWin, LPlayerLoose, LEnemyWin, LEnemyLoose, LRatio, LBattleText;

    void Awake() override;
    void Start() override;
    void Update() override;

    // --- buttons ----------------------------------------------------------------------------
    void OnPauseClick();
    void OnResumeClick();
    /// Flips the sound switch of the whole game.
    void onsound();
    /// Both leave for the home scene after freezing the field and an interstitial.
    void OnHomeClick();
    void OnBackClick();
    /// The quit confirmation: a loss in the online-presented match, straight home in guest mode.
    void yesStop();
    /// A fresh match after an interstitial, when the network allows it.
    void OnRestartClick();
    /// The extra-life offer: watch a rewarded ad, or decline.
    void onLifeAd();
    void onNothanks();
    /// The player sends emoji `index`.
    void OnEmojiShow(int index);

    // --- called by the match ------------------------------------------------------------------
    /// The opponent's life bar has run down during the match.
    void GameWin();
    /// The player's life bar has run down, or the online match was without network too long.
    void GameOver();
    /// The player quit the online-presented match: recorded exactly like a loss.
    void GameOver_online();
    /// The network was lost during an online-presented match.
    void errPlays();
    /// The opponent reacts with an emoji (ignored in guest mode).
    void OnEnemyEmojiShow(int index);

    // --- ad after-calls -----------------------------------------------------------------------
    /// A reward was earned: 20 life back and the match goes on.
    void afterLifeRewardAd();
    /// After the restart's interstitial: reload the match, or tell the player the network is gone.
    void BAfterInter();
    /// After the leaving interstitial. Static: it may run after the match scene is gone.
    static void AfterInter();
    /// Loads the home scene. Static for the same reason.
    static void Homewait();

private:
    /// Freezes the field, waits, then leaves through an interstitial.
    Routine WaitCo();
    void PlayClick() const;
    void FollowSoundSwitch() const;
    /// A copy of the emoji template showing emoji `index` under `parent`; nullptr on a bad index.
    GameObject* MakeEmoji(int index, GameObject* parent) const;
    /// Activates a result screen and shows both names and avatars on it.
    static void ShowResultScreen(GameObject* screen);
    void PlayMilestone(int wins) const;

    /// The frame of the last `errPlays`: a call in the very next frame is the same outage.
    long lastErrFrame_ = -2;
};

}  // namespace wl
