/*
 * Plays the opponent search with three coroutines started together: Changer swaps candidates until
 * isStop is set, Looper brings in the searching sound, and Stopper ends the search and fills in
 * the result. The last candidate shown is the opponent: its picture stays in the avatar and in
 * sDp, and its name selects the stored record. Each screen start moves on to the next block of
 * candidates, counted in the preferences. Update watches the network and hides the screen when it
 * is lost.
 */
#include "frontend/prepareMAnager.h"

#include "battle/GlobalValue.h"
#include "frontend/HomeManager.h"
#include "frontend/infoGetter.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Saturating.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "platform/ui/Graphic.h"

namespace wl {

namespace {

constexpr const char* kCountKey = "pCount";
constexpr int kBlocks = 10;
constexpr int kBlockSize = 10;
/// Candidates drawn from a block: the block's tenth is never one of them.
constexpr int kDrawnPerBlock = 9;

template <class T>
T* On(GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

// Null passes through, as in On, so lookups can be chained and SetText simply skips a missing
// label.
GameObject* ChildOf(GameObject* object, int index) { return object ? object->GetChild(index) : nullptr; }

void SetText(GameObject* object, const std::string& line) {
    if (Text* text = On<Text>(object)) text->text = line;
}

}  // namespace

void prepareMAnager::Start() {
    aSource = GetComponent<AudioSource>();
    if (AudioSource* source = aSource.get(); source && GlobalValue::isSound) source->Play();
    // Each of the three waits before doing anything, so the block range computed further down is
    // ready when the first candidate is drawn.
    StartCoroutine(Changer());
    StartCoroutine(Stopper());
    StartCoroutine(Looper());
    const infoGetter* info = FindObjectOfType<infoGetter>();
    if (info) {
        if (Image* own = On<Image>(playerDp.get()); own && info->GetComponent<Image>())
            own->sprite = info->GetComponent<Image>()->sprite;
        if (const Text* name = On<Text>(info->gameObject()->GetChild(0))) SetText(playerName.get(), name->text);
    }
    // The stored count runs from 1 to 10 and starts over: 10 becomes 11 and is put back to 1. The
    // saturating add keeps a huge stored value from overflowing before that test.
    PlayerPrefs::SetInt(kCountKey, SaturatingAdd(PlayerPrefs::GetInt(kCountKey), 1));
    if (PlayerPrefs::GetInt(kCountKey) > kBlocks) PlayerPrefs::SetInt(kCountKey, 1);
    const int p = PlayerPrefs::GetInt(kCountKey);
    // Block p covers ten indices: p = 1 gives 0 to 9, p = 3 gives 20 to 29.
    minInt = kBlockSize * p - kBlockSize;
    maxInt = kBlockSize * p - 1;
    if (GameObject* searching = ChildOf(EnemyAvatar() ? EnemyAvatar()->gameObject() : nullptr, 1))
        searching->SetActive(true);
}

void prepareMAnager::Update() {
    if (Application::IsNetworkReachable() || loopOnce) return;
    isStop = false;
    if (HomeManager* home = HomeManager::instance.get()) home->stopCrtn();
    // Hiding the screen runs OnDisable, which stops the coroutines, so no opponent is revealed
    // afterwards.
    gameObject()->SetActive(false);
    loopOnce = true;
}

Routine prepareMAnager::Changer() {
    while (!isStop) {
        co_await WaitSeconds{kChangeSeconds};
        if (isStop) break;  // the stopper ends the search at once
        ShowCandidate();
    }
}

void prepareMAnager::ShowCandidate() {
    infoGetter* info = FindObjectOfType<infoGetter>();
    if (!info) return;
    const int index = minInt + Random::Range(0, kDrawnPerBlock);
    // The last block draws indices 90 to 98, so a shorter list can miss. The candidate shown
    // before then stays, in the avatar and in sDp alike.
    if (index >= static_cast<int>(info->EnemySprites.size())) {
        Debug::LogError("prepareMAnager: EnemySprites has no candidate " + std::to_string(index));
        return;
    }
    const SpriteRef& candidate = info->EnemySprites[static_cast<size_t>(index)];
    if (Image* avatar = EnemyAvatar()) avatar->sprite = candidate;
    sDp = candidate;
    SetText(ChildOf(Panel(1), 1), candidate ? candidate->name : std::string());
    // infoGetter reads this key for the player's name in the match header; the picture goes back
    // to its own image below, the reverse of the copy made in Start.
    if (const Text* name = On<Text>(ChildOf(Panel(0), 1))) PlayerPrefs::SetString("avatarName", name->text);
    if (const Image* own = On<Image>(playerDp.get()))
        if (Image* held = info->GetComponent<Image>()) held->sprite = own->sprite;
}

Routine prepareMAnager::Looper() {
    co_await WaitSeconds{kLoopSeconds};
    AudioSource* source = aSource.get();
    if (!source || !GlobalValue::isSound) co_return;
    // Shares the audio source with Stopper, which takes it over at 4 s, long after this point at
    // 0.6 s.
    source->clip = countDown;
    source->loop = true;
    source->Play();
}

Routine prepareMAnager::Stopper() {
    co_await WaitSeconds{kStopSeconds};
    if (AudioSource* source = aSource.get(); source && GlobalValue::isSound) {
        source->loop = false;
        source->clip = aferMAtchClip;
        source->Play();
    }
    // Nothing below suspends, so the avatar cannot change before its record is read; Changer meets
    // the flag after its next wait.
    isStop = true;
    if (Animator* middle = On<Animator>(Engine::Current().Find("middleObj"))) middle->SetTrigger("aftrAnim");
    GameObject* enemy = Panel(1);
    if (GameObject* searchingLabel = ChildOf(enemy, 3)) searchingLabel->SetActive(false);
    if (GameObject* name = ChildOf(enemy, 1)) name->SetActive(true);
    if (GameObject* found = gameObject()->GetChild(2)) found->SetActive(true);
    SetRecord(Panel(0), PlayerPrefs::GetInt("win"), PlayerPrefs::GetInt("loose"));
    const Image* avatar = EnemyAvatar();
    const std::string opponent = avatar && avatar->sprite ? avatar->sprite->name : std::string();
    // Opponent records are stored under the picture's name: a picture named "Ann" uses the keys
    // "Annwin" and "Annloose".
    SetRecord(enemy, PlayerPrefs::GetInt(opponent + "win"), PlayerPrefs::GetInt(opponent + "loose"));
    if (GameObject* searching = ChildOf(avatar ? avatar->gameObject() : nullptr, 1)) searching->SetActive(false);
}

GameObject* prepareMAnager::Panel(int index) const { return ChildOf(ChildOf(gameObject()->GetChild(1), 0), index); }

Image* prepareMAnager::EnemyAvatar() const { return On<Image>(ChildOf(Panel(1), 0)); }

void prepareMAnager::SetRecord(GameObject* panel, int wins, int losses) const {
    GameObject* record = ChildOf(panel, 2);
    SetText(ChildOf(record, 0), std::to_string(wins));
    SetText(ChildOf(record, 1), std::to_string(losses));
}

}  // namespace wl
