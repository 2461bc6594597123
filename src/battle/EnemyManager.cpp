#include "battle/EnemyManager.h"

#include <vector>

#include <cmath>

#include "battle/GameManager.h"
#include "battle/GlobalValue.h"
#include "battle/Lanes.h"
#include "battle/MirrorPolicy.h"
#include "battle/UIManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "platform/ui/Graphic.h"

namespace wl {

namespace {

using State = GameManager::State;

constexpr float kSpawnDrop = 60;

int LaneOfTruncated(float value) { return LaneOfValue(std::trunc(value)); }

}  // namespace

EnemyManager::EnemyManager() : policy_(std::make_unique<MirrorPolicy>()) {
    RegisterMethod("spawnWait", [this] { spawnWait(); });
}

EnemyManager::~EnemyManager() = default;

void EnemyManager::SetPolicy(std::unique_ptr<OpponentPolicy> next) {
    if (next) policy_ = std::move(next);
}

bool EnemyManager::OpponentEndFull(int lane) {
    GlobalValue* flags = FindObjectOfType<GlobalValue>();
    const bool* flag = flags ? flags->EnemyEndFlag(lane) : nullptr;
    return flag && *flag;
}

void EnemyManager::Awake() {
    lifeValue = 100;
    setList(PlayerPrefs::GetString("enemyAnimal"));
    SetSlotPicture(creator1.get(), blackSheeps[0]);  // the opponent always opens with its lightest sheep
}

void EnemyManager::Start() {
    au = GetComponent<AudioSource>();
    isReadySheep = false;
    TakeFillImage();
    t = 0;
    TakeLifeBar();
    Invoke("spawnWait", Random::Range(0.75f, 2.f));
}

void EnemyManager::Update() {
    LifeBar();
    policy_->Decide(*this);
    Readiness();
    PathStep();
}

void EnemyManager::setList(const std::string& animName) { CopySkin(animName, blackSheeps); }

void EnemyManager::spawnWait() {
    switch (GameManager::mystate) {
        case State::NotStarted: GameManager::mystate = State::Playing; break;
        case State::Playing: break;  // a lane press started it first
        case State::Pause:
            // The player paused before the opponent came in: it comes in once the pause is over.
            Invoke("spawnWait", kStartRetrySeconds);
            return;
        case State::Win:
        case State::Loose: return;  // quit before the opponent came in
    }
    // The classic opening routine; an opponent that fills like the player sends on its own terms.
    if (!policy_->FillsLikeThePlayer()) StartCoroutine(CreatorUpdateCo(Random::Range(1.f, 2.f)));
}

Routine EnemyManager::CreatorUpdateCo(float time) {
    co_await WaitSeconds{time};
    // A send that was waiting when the match was decided stays unsent: nothing enters the field
    // over the result screen.
    if (isReadySheep && !GameManager::IsDecided()) CreatorUpdate();
}

// --- life ------------------------------------------------------------------------------------

void EnemyManager::LifeBar() {
    if (!LifeBarStep()) return;
    // The only way the player wins: the opponent's bar has run empty during play.
    if (life->fillAmount <= 0.001f && GameManager::mystate == State::Playing) {
        if (UIManager* ui = UIManager::instance.get()) ui->GameWin();
        PlayClip(winClip);
    }
}

void EnemyManager::EnemyPointDecrease(int32_t mass) {
    LoseLife(mass);
    rInt.clear();
    if (lifeValue > 2 && lifeValue < 35) {
        rInt = {0, 1, 3};
        if (UIManager* ui = UIManager::instance.get())
            ui->OnEnemyEmojiShow(rInt[static_cast<size_t>(Random::Range(0, static_cast<int>(rInt.size())))]);
    }
}

// --- sending ---------------------------------------------------------------------------------

bool EnemyManager::Aim(int lane, float laneValue) {
    if (lane < 1 || lane > 5 || OpponentEndFull(lane)) {
        createPos = {0, 0, 0};  // no target: the next send picks a random lane
        return false;
    }
    TakeLane(lane);
    createPos = {laneValue != 0 ? laneValue : float(kLaneValues[lane - 1]), kTapSpawnHeight, 0};
    return true;
}

void EnemyManager::SendWhenReady() {
    if (isReadySheep)
        CreatorUpdate();
    else
        isHited = true;
}

void EnemyManager::Readiness() {
    const bool running = policy_->FillsLikeThePlayer() ? QueueFills() : GameManager::mystate == State::Playing;
    if (FillStep(running)) policy_->OnReady(*this);
}

void EnemyManager::PathStep() {
    if (!currentObjPath.empty() || !creator1) return;
    // Whatever size was dealt can be sent: the danger rule chose it at the draw, and a life that
    // crossed 25 before this step must not leave the opponent idle for the rest of the match.
    const std::string k = SlotPictureName(creator1.get());
    if (!IsSizeName(k)) return;
    currentObjPath = "Animals/" + PlayerPrefs::GetString("enemyAnimal") + "/enemy/" + k;
}

void EnemyManager::TakeLane(int lane) {
    GameObject* laneObject = LaneObject(lane);
    currentBattleField = laneObject ? laneObject->GetChild(1) : nullptr;
    currentShine = LaneMarker("EnemyShineContainer", lane);
}

int EnemyManager::SizeOfDraw(int r, float life) {
    if (r < 19) return 1;
    if (r < 38) return 2;
    if (r < 44) return 3;
    return life < 25 ? 5 : 4;
}

Vector3 EnemyManager::SetRandomPos() {
    GameObject* field = Engine::Current().Find("BattleField");
    if (!field) return {0, 0, 0};
    auto isFree = [](const GameObject* point) {
        const int lane = LaneOfTruncated(point->rectTransform().anchoredPosition.x);
        return lane == 0 || !OpponentEndFull(lane);
    };
    auto take = [this](const GameObject* point) {
        createPos = {point->rectTransform().anchoredPosition.x, point->rectTransform().anchoredPosition.y, 0};
        if (const int lane = LaneOfTruncated(createPos.x); lane != 0) TakeLane(lane);
        return createPos;
    };
    // Every lane may be full at the opponent's end, so the repeated pick is bounded.
    for (int attempt = 0; attempt < kRandomLaneTries; ++attempt) {
        GameObject* point = field->GetChild(Random::Range(5, 10));
        if (point && isFree(point)) return take(point);
    }
    // Unlucky picks while a lane is still free: take one of the free ones, uniformly, so a send
    // never waits on luck. Only a field blocked everywhere makes the caller wait for a lane.
    std::vector<GameObject*> freePoints;
    for (int index = 5; index < 10; ++index)
        if (GameObject* point = field->GetChild(index); point && isFree(point)) freePoints.push_back(point);
    if (!freePoints.empty()) return take(freePoints[static_cast<size_t>(Random::Range(0, int(freePoints.size())))]);
    createPos = {0, 0, 0};
    return createPos;
}

void EnemyManager::CreatorUpdate() {
    if (createPos.x == 0) createPos = SetRandomPos();
    const Prefab* sheepTemplate = currentObjPath.empty() ? nullptr : Resources::Load(currentObjPath);
    if (createPos.x == 0 || !sheepTemplate || !currentBattleField || !creator) {
        // Every lane blocked at the opponent's end, or no template known for the drawn size: the
        // sheep stays ready and the send is tried again shortly.
        if (sheepTemplate) {
            StartCoroutine(CreatorUpdateCo(kBlockedRetrySeconds));
        } else {
            Debug::LogWarning("EnemyManager: no sheep template for '" + currentObjPath + "', send skipped");
        }
        return;
    }
    isReadySheep = false;
    isHited = false;
    GameObject* sheep = Instantiate(*sheepTemplate, currentBattleField.get());
    sheep->rectTransform().localScale = {1, 1, 1};
    if (Application::IsNetworkReachable())
        if (auto* marker = currentShine ? currentShine->GetComponent<Animator>() : nullptr) marker->SetTrigger("hit");
    sheep->rectTransform().anchoredPosition = {0, createPos.y - kSpawnDrop};
    createPos = {0, 0, 0};
    if (auto* animator = sheep->GetComponent<Animator>()) animator->set_enabled(true);

    Destroy(creator1.get());
    creator1 = Instantiate(*creator, parentCreator.get());
    TakeFillImage();
    t = 0;
    const int size = SizeOfDraw(Random::Range(0, 50), lifeValue);
    SetSlotPicture(creator1.get(), blackSheeps[static_cast<size_t>(size - 1)]);
    creator1->rectTransform().anchoredPosition = {0, 0};
    creator1->rectTransform().localScale = {1, 1, 0};
    currentObjPath.clear();
}

}  // namespace wl
