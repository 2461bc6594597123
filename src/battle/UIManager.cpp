#include "battle/UIManager.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "ads/AdsManager.h"
#include "battle/GameManager.h"
#include "battle/GlobalValue.h"
#include "battle/PlayerManager.h"
#include "battle/SheepController.h"
#include "frontend/ToastMessage.h"
#include "frontend/infoGetter.h"
#include "leaderboard/DataSender.h"
#include "leaderboard/ScoreMotivate.h"
#include "platform/core/Debug.h"
#include "platform/core/Saturating.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/replay/WatchAgain.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "platform/ui/Graphic.h"

namespace wl {

namespace {

using State = GameManager::State;

constexpr const char* kHomeScene = "HomeScreen";
constexpr int kMilestoneWins[] = {1, 3, 5, 8, 10, 20, 25, 30, 35, 50};

// --- ad requests -------------------------------------------------------------------------------

// Without the ad orchestration there is no interstitial to wait for, so the game goes on at once.
void RequestInterstitial(const AdsManager::InterAfter_Method& next) {
    if (AdsManager* ads = AdsManager::Instance.get())
        ads->ShowInterAd(next);
    else
        next();
}

// Without the ad orchestration no ad can be watched, so no reward is ever earned.
void RequestReward(const AdsManager::RewardAfter_Method& after) {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowRewardAd(after);
}

// An after-call bound to a method of `ui` that does nothing once the match scene is gone: the ad
// may close after the scene was left.
std::function<void()> Bound(UIManager* ui, void (UIManager::*method)()) {
    return [self = Ref<UIManager>(ui), method] {
        if (UIManager* live = self.get()) (live->*method)();
    };
}

// --- records -----------------------------------------------------------------------------------

int AddToStored(const std::string& key) {
    const int value = SaturatingAdd(PlayerPrefs::GetInt(key), 1);
    PlayerPrefs::SetInt(key, value);
    return value;
}

void SetText(const Ref<Text>& widget, const std::string& value) {
    if (Text* text = widget.get()) text->text = value;
}

void SetStoredNumber(const Ref<Text>& widget, const std::string& key) {
    SetText(widget, std::to_string(PlayerPrefs::GetInt(key)));
}

// The opponent's record lives under its name; before the opponent is known there is none (an
// empty name would make its keys the player's own "win" and "loose").
void AddToOpponentRecord(const std::string& result) {
    if (!infoGetter::enemyName.empty()) AddToStored(infoGetter::enemyName + result);
}

void SetOpponentNumber(const Ref<Text>& widget, const std::string& result) {
    const std::string& enemy = infoGetter::enemyName;
    SetText(widget, enemy.empty() ? "0" : std::to_string(PlayerPrefs::GetInt(enemy + result)));
}

// The numbers of one result screen.
void ShowRecords(const Ref<Text>& playerWin, const Ref<Text>& playerLoose, const Ref<Text>& enemyWin,
                 const Ref<Text>& enemyLoose, const Ref<Text>& ratio, const Ref<Text>& battles) {
    SetStoredNumber(playerWin, "win");
    SetStoredNumber(playerLoose, "loose");
    SetOpponentNumber(enemyWin, "win");
    SetOpponentNumber(enemyLoose, "loose");
    SetText(ratio, " " + std::to_string(UIManager::winInt) + " : " + std::to_string(UIManager::looseInt) + " ");
    SetText(battles, " Battle - " + std::to_string(PlayerPrefs::GetInt("battle")));
}

// --- layout ------------------------------------------------------------------------------------

GameObject* ChildAt(GameObject* root, std::initializer_list<int> path) {
    for (const int index : path) root = root ? root->GetChild(index) : nullptr;
    return root;
}

template <class T>
T* ComponentAt(GameObject* root, std::initializer_list<int> path) {
    GameObject* target = ChildAt(root, path);
    return target ? target->GetComponent<T>() : nullptr;
}

void PlayIfThere(AudioSource* source) {
    if (source) source->Play();
}

}  // namespace

UIManager::UIManager() {
    RegisterMethod("OnPauseClick", [this] { OnPauseClick(); });
    RegisterMethod("OnResumeClick", [this] { OnResumeClick(); });
    RegisterMethod("onsound", [this] { onsound(); });
    RegisterMethod("OnHomeClick", [this] { OnHomeClick(); });
    RegisterMethod("OnBackClick", [this] { OnBackClick(); });
    RegisterMethod("yesStop", [this] { yesStop(); });
    RegisterMethod("OnRestartClick", [this] { OnRestartClick(); });
    RegisterMethod("OnReplayClick", [] { WatchAgain::Play(); });
    RegisterMethod("onLifeAd", [this] { onLifeAd(); });
    RegisterMethod("onNothanks", [this] { onNothanks(); });
    RegisterMethodInt("OnEmojiShow", [this](int index) { OnEmojiShow(index); });
    RegisterMethod("GameWin", [this] { GameWin(); });
    RegisterMethod("GameOver", [this] { GameOver(); });
    RegisterMethod("Homewait", [] { Homewait(); });
}

void UIManager::Awake() { instance = this; }

void UIManager::Start() {
    au = GetComponent<AudioSource>();
    if (au && !GlobalValue::isSound) au->volume = 0;
    infoGetter* info = FindObjectOfType<infoGetter>();
    if (infoGetter::isGuest) {
        if (GameObject* emotions = Engine::Current().Find("Emotions")) emotions->SetActive(false);
        if (info) info->getOnGuest();
        return;
    }
    if (GameObject* pop = waitrPop.get()) pop->SetActive(true);
    if (info) info->enemyGetWait();
}

void UIManager::Update() {
    FollowSoundSwitch();
    const State state = GameManager::mystate;
    if (Input::GetKeyUp(KeyCode::Escape) && (state == State::NotStarted || state == State::Playing)) OnPauseClick();
}

void UIManager::PlayClick() const { PlayIfThere(au.get()); }

// --- pause -------------------------------------------------------------------------------------

void UIManager::OnPauseClick() {
    const bool resultShown = (winCanvas && winCanvas->activeSelf()) || (looseCanvas && looseCanvas->activeSelf());
    if (resultShown || GameManager::IsDecided()) return;
    PlayClick();
    if (GameObject* panel = pauseCan.get()) panel->SetActive(true);
    a = GameManager::mystate != State::Playing ? 1 : 0;
    GameManager::mystate = State::Pause;
}

void UIManager::OnResumeClick() {
    PlayClick();
    // A result that came while paused (an outage) stays.
    if (!GameManager::IsDecided()) GameManager::mystate = a == 0 ? State::Playing : State::NotStarted;
    if (GameObject* panel = pauseCan.get()) panel->SetActive(false);
}

// The switch sits on the pause panel, under which a match against the computer stands still (and
// this component's per-frame step with it): the click follows the switch at once.
void UIManager::onsound() {
    GlobalValue::isSound = !GlobalValue::isSound;
    FollowSoundSwitch();
}

void UIManager::FollowSoundSwitch() const {
    if (AudioSource* click = au.get()) click->volume = GlobalValue::isSound ? 1.f : 0.f;
}

// --- leaving -----------------------------------------------------------------------------------

void UIManager::OnHomeClick() {
    PlayClick();
    StartCoroutine(WaitCo());
}

void UIManager::OnBackClick() { OnHomeClick(); }

Routine UIManager::WaitCo() {
    for (SheepController* sheep : FindObjectsOfType<SheepController>()) {
        Rigidbody2D* body = sheep->rb ? sheep->rb.get() : sheep->GetComponent<Rigidbody2D>();
        if (body) body->set_constraints(RigidbodyConstraints2D::FreezeAll);
    }
    co_await WaitSeconds{0.5f};
    RequestInterstitial(&UIManager::AfterInter);
}

void UIManager::AfterInter() { SceneManager::LoadScene(kHomeScene); }

// The delayed call and the interstitial's after-call both lead home; whichever comes second finds
// the home screen loaded already and leaves it be, so one exit is one return home.
void UIManager::Homewait() {
    if (SceneManager::GetActiveScene().name != kHomeScene) SceneManager::LoadScene(kHomeScene);
}

void UIManager::yesStop() {
    PlayClick();
    if (!infoGetter::isGuest) {
        GameOver_online();
        return;
    }
    // Whichever comes first loads the home scene; the delayed call ends with this scene, the
    // after-call is static and outlives it.
    Invoke("Homewait", 0.2f);
    RequestInterstitial(&UIManager::Homewait);
}

// --- restart -----------------------------------------------------------------------------------

void UIManager::OnRestartClick() { RequestInterstitial(Bound(this, &UIManager::BAfterInter)); }

void UIManager::BAfterInter() {
    if (Application::IsNetworkReachable() || infoGetter::isGuest) {
        PlayClick();
        SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
        return;
    }
    errPlays();
    if (ToastMessage* toast = FindObjectOfType<ToastMessage>())
        toast->showToastOnUiThread("Network Unvailble, please try again..");
}

void UIManager::errPlays() {
    // An outage calls this every frame: one line for the whole outage, and the sound restarted only
    // once it has ended, so it sounds on without a 60 Hz retrigger.
    const long frame = Time::frameCount();
    if (frame - lastErrFrame_ > 1) Debug::Log("err");
    lastErrFrame_ = frame;
    AudioSource* sound = naSource.get();
    if (GlobalValue::isSound && sound && !sound->isPlaying()) sound->Play();
}

// --- extra-life offer --------------------------------------------------------------------------

void UIManager::onLifeAd() {
    PlayClick();
    if (Application::IsNetworkReachable()) RequestReward(Bound(this, &UIManager::afterLifeRewardAd));
}

void UIManager::afterLifeRewardAd() {
    if (GlobalValue::isSound) PlayIfThere(ComponentAt<AudioSource>(gameObject(), {0}));
    if (GameObject* pop = askLifePop.get()) pop->SetActive(false);
    if (PlayerManager* player = PlayerManager::instance.get()) {
        player->lifeValue = std::min(player->lifeValue + kLifeReward, kMaxLife);
        if (Text* life = player->lifeTxt.get()) life->text = FloatToText(player->lifeValue);
    }
    if (!GameManager::IsDecided()) GameManager::mystate = State::Playing;
}

void UIManager::onNothanks() {
    PlayClick();
    if (GameObject* pop = askLifePop.get()) pop->SetActive(false);
    if (PlayerManager* player = PlayerManager::instance.get()) player->canGetLife = false;
    if (!GameManager::IsDecided()) GameManager::mystate = State::Playing;
}

// --- emojis ------------------------------------------------------------------------------------

GameObject* UIManager::MakeEmoji(int index, GameObject* parent) const {
    if (index < 0 || index >= static_cast<int>(emojiSprite.size())) {
        Debug::LogError("UIManager: no emoji " + std::to_string(index));
        return nullptr;
    }
    if (!emoji || !parent) return nullptr;
    GameObject* copy = Instantiate(*emoji, parent);
    if (auto* image = copy->GetComponent<Image>()) image->sprite = emojiSprite[static_cast<size_t>(index)];
    copy->rectTransform().localScale = {1, 1, 1};
    Destroy(copy, kEmojiSeconds);
    return copy;
}

void UIManager::OnEmojiShow(int index) { MakeEmoji(index, emojiParent.get()); }

void UIManager::OnEnemyEmojiShow(int index) {
    if (infoGetter::isGuest) return;
    if (GameObject* copy = MakeEmoji(index, Engine::Current().Find("EnemyEmojiContainer")))
        copy->rectTransform().localEulerAngles.x -= 180;
}

// --- results -----------------------------------------------------------------------------------

// One match, one result: whatever calls for a second one (an outage after a win, the other bar
// emptying too, a quit already counted) changes nothing.
void UIManager::GameWin() {
    if (GameManager::IsDecided()) return;
    ++winInt;
    AddToStored("battle");
    AddToOpponentRecord("loose");
    const int wins = AddToStored("win");
    AddToStored("tmpWin");
    ShowRecords(WPlayerWin, WPlayerLoose, WWEnemyWin, WEnemyLoose, WRatio, WBattleText);
    GameManager::mystate = State::Win;
    DataSender::SetScoreToSend(SaturatingAdd(DataSender::ScoreToSend(), 1));
    if (ScoreMotivate::instance) ScoreMotivate::instance->UpdateMotivation();
    ShowResultScreen(winCanvas.get());
    PlayMilestone(wins);
}

void UIManager::PlayMilestone(int wins) const {
    const bool milestone = std::ranges::find(kMilestoneWins, wins) != std::end(kMilestoneWins);
    if (milestone && Application::IsNetworkReachable() && GlobalValue::isSound)
        if (GameManager* match = FindObjectOfType<GameManager>()) PlayIfThere(match->GetComponent<AudioSource>());
    Debug::Log("win" + std::to_string(wins));
}

void UIManager::GameOver() {
    if (GameManager::IsDecided()) return;
    ++looseInt;
    AddToStored("battle");
    AddToOpponentRecord("win");
    AddToStored("loose");
    ShowRecords(LPlayerWin, LPlayerLoose, LEnemyWin, LEnemyLoose, LRatio, LBattleText);
    GameManager::mystate = State::Loose;
    ShowResultScreen(looseCanvas.get());
}

void UIManager::GameOver_online() { GameOver(); }

void UIManager::ShowResultScreen(GameObject* screen) {
    if (!screen) return;
    screen->SetActive(true);
    GameObject* panel = screen->GetChild(0);
    GameObject* player = ChildAt(panel, {2});
    GameObject* opponent = ChildAt(panel, {3});
    if (Text* name = ComponentAt<Text>(player, {1, 0})) name->text = PlayerPrefs::GetString("avatarName");
    if (Text* name = ComponentAt<Text>(opponent, {1, 0})) name->text = infoGetter::enemyName;
    const Image* self = ProfileImage("selfProfile");
    const Image* enemy = ProfileImage("EnemyProfile");
    if (Image* avatar = ComponentAt<Image>(player, {0, 0})) avatar->sprite = self ? self->sprite : nullptr;
    if (Image* avatar = ComponentAt<Image>(opponent, {0})) avatar->sprite = enemy ? enemy->sprite : nullptr;
}

}  // namespace wl
