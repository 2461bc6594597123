#include "battle/PlayerManager.h"

#include <algorithm>
#include <initializer_list>
#include <numeric>

#include "battle/GameManager.h"
#include "battle/GlobalValue.h"
#include "battle/Lanes.h"
#include "battle/UIManager.h"
#include "frontend/infoGetter.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "platform/ui/Graphic.h"

namespace wl {

namespace {

using State = GameManager::State;

/// Height of the chosen lane's spawn point; the sheep itself starts 10 below it.
constexpr float kSpawnHeight = -520;
constexpr float kSendDrop = 10;
constexpr float kGlideSmoothing = 5;
constexpr float kFadeSmoothing = 10;
/// Physics steps a blocked lane's player end must stay free before its marker shows it free: the
/// end's flag can read false for one step while one sheep leaves and another is still inside.
constexpr int kFreeStepsToClear = 2;

GameObject* ChildAt(GameObject* object, std::initializer_list<int> path) {
    for (const int index : path) object = object ? object->GetChild(index) : nullptr;
    return object;
}

void Fire(GameObject* object, const char* trigger) {
    if (auto* animator = object ? object->GetComponent<Animator>() : nullptr) animator->SetTrigger(trigger);
}

bool Between(float v, float low, float high) { return v > low && v < high; }

}  // namespace

PlayerManager::PlayerManager() {
    RegisterMethod("waitForLifeAdPop", [this] { waitForLifeAdPop(); });
}

void PlayerManager::Awake() {
    instance = this;
    setList(PlayerPrefs::GetString("selfAnimal"));
    SetSlotPicture(creator1.get(), whiteSheep[0]);
    SetSlotPicture(creator2.get(), whiteSheep[1]);
    SetSlotPicture(creator3.get(), whiteSheep[2]);
    lifeValue = 100;
    isHited = false;
}

void PlayerManager::Start() {
    isReadySheep = false;
    TakeFillImage();
    t = 0;
    au = GetComponent<AudioSource>();
    noNetCount = 0;
    TakeLifeBar();
    Invoke("waitForLifeAdPop", 2.f);
}

void PlayerManager::FixedUpdate() { MarkerStep(); }

void PlayerManager::Update() {
    NetworkWatch();
    LifeBar();
    LaneInput();
    Readiness();
    if (!isReadyC1) ManageCreator1();
    if (!isReadyC2) ManageCreator2();
    if (!isReadyC3) ManageCreator3();
    PathStep();
}

// --- network watch (online-presented match only) ---------------------------------------------

void PlayerManager::NetworkWatch() {
    if (infoGetter::isGuest) return;
    GameObject* alertObject = Engine::Current().FindKept("noNetAlert", noNetAlert_);
    auto* alert = alertObject ? alertObject->GetComponent<Animator>() : nullptr;
    UIManager* ui = UIManager::instance.get();
    if (Application::IsNetworkReachable()) {
        noNetCount = 0;
        if (!noNet) return;
        const int32_t pending = std::accumulate(offlineInt.begin(), offlineInt.end(), int32_t{0});
        if (alert) {
            alert->ResetTrigger("callNonet");
            alert->SetTrigger("noNetReset");
        }
        if (pending >= 1) PlayerPointDecrease(pending);
        offlineInt.clear();
        noNet = false;
        return;
    }
    if (ui) ui->errPlays();
    if (noNetCount == 0 && alert) {
        alert->ResetTrigger("noNetReset");
        alert->SetTrigger("callNonet");
    }
    noNet = true;
    // Counts the seconds of this outage, so the grace before the loss is the same at every moment
    // of a session (a counter grown by the app's running time gave a long session an instant loss).
    noNetCount += Time::unscaledDeltaTime();
    if (noNetCount > kOutageGrace && !loopOnce && !GameManager::IsDecided()) {
        if (ui) ui->GameOver();
        PlayClip(looseClip);
        loopOnce = true;
    }
}

// --- life ------------------------------------------------------------------------------------

void PlayerManager::LifeBar() {
    if (!LifeBarStep()) return;
    const float fill = life->fillAmount;
    UIManager* ui = UIManager::instance.get();
    // The match is lost when the bar, not the number, has run empty.
    if (fill <= 0.001f && GameManager::mystate == State::Playing) {
        if (ui) ui->GameOver();
        PlayClip(looseClip);
    }
    if (!infoGetter::isGuest || !Application::IsNetworkReachable() || !isWaitOver) return;
    // The offer interrupts a running match: never a decided one, and not under the pause panel
    // (it opens once the player resumes).
    if (GameManager::mystate != State::Playing) return;
    GameObject* pop = ui ? ui->askLifePop.get() : nullptr;
    if (!pop || pop->activeSelf() || canGetLife) return;
    if (BarAtMost(fill, 0.35f) && !firstAskBool && !secondAskBool)
        OfferLife(false);
    else if (BarAtMost(fill, 0.2f) && firstAskBool && !secondAskBool)
        OfferLife(true);
}

void PlayerManager::OfferLife(bool second) {
    GameObject* pop = UIManager::instance->askLifePop.get();
    GameManager::mystate = State::Pause;
    pop->SetActive(true);
    if (GameObject* bar = ChildAt(pop, {0, 0, 0, 0}))
        if (auto* image = bar->GetComponent<Image>()) image->fillAmount = lifeValue / 100;
    if (GameObject* percent = ChildAt(pop, {0, 0, 0, 1}))
        if (auto* text = percent->GetComponent<Text>()) text->text = FloatToText(lifeValue) + "%";
    canGetLife = true;
    firstAskBool = true;
    if (second) secondAskBool = true;
}

void PlayerManager::PlayerPointDecrease(int32_t mass) {
    LoseLife(mass);
    rInt.clear();
    const float v = lifeValue;
    if (Between(v, 80, 90) || Between(v, 60, 70) || Between(v, 40, 50) || Between(v, 20, 30) || Between(v, 2, 10)) {
        rInt = {2, 4};
        if (UIManager* ui = UIManager::instance.get())
            ui->OnEnemyEmojiShow(rInt[static_cast<size_t>(Random::Range(0, static_cast<int>(rInt.size())))]);
    }
}

void PlayerManager::waitForLifeAdPop() { isWaitOver = true; }

// --- input and hints -------------------------------------------------------------------------

void PlayerManager::LaneInput() {
    if (GameManager::mystate != State::Playing) return;
    if (!Application::IsNetworkReachable() && !infoGetter::isGuest) return;
    float laneValue = 0;
    if (!Input::GetMouseButtonUp(0) || !LaneHitTest(laneValue)) return;
    createPos = {laneValue, kSpawnHeight};
    const int lane = LaneOfValue(laneValue);
    if (lane == 0) return;
    GameObject* laneObject = LaneObject(lane);
    currentBattleField = laneObject ? laneObject->GetChild(1) : nullptr;
    currentShine = LaneMarker("PlayerShineContainer", lane);
    GlobalValue* flags = FindObjectOfType<GlobalValue>();
    if (flags && *flags->PlayerEndFlag(lane)) {
        // Blocked at the player's end: nothing goes, but the lane stays the chosen one. The marker
        // shows it until the end is free again.
        Fire(currentShine.get(), "Disable");
        markerBlocked_[static_cast<size_t>(lane - 1)] = true;
        freeSteps_[static_cast<size_t>(lane - 1)] = 0;
        return;
    }
    if (isReadyC1 && isReadyC2 && isReadyC3 && isReadySheep) {
        isReadySheep = false;
        CreatorUpdate();
        return;
    }
    isHited = true;
    Fire(laneObject ? laneObject->GetChild(0) : nullptr, "a");
    HintUpdate();
}

void PlayerManager::MarkerStep() {
    if (std::ranges::none_of(markerBlocked_, [](bool blocked) { return blocked; })) return;
    if (!flags_) flags_ = FindObjectOfType<GlobalValue>();
    GlobalValue* flags = flags_.get();
    if (!flags) return;
    for (int lane = 1; lane <= 5; ++lane) {
        const auto i = static_cast<size_t>(lane - 1);
        if (!markerBlocked_[i]) continue;
        freeSteps_[i] = *flags->PlayerEndFlag(lane) ? 0 : freeSteps_[i] + 1;
        if (freeSteps_[i] < kFreeStepsToClear) continue;
        markerBlocked_[i] = false;
        Fire(LaneMarker("PlayerShineContainer", lane), "Enable");
    }
}

void PlayerManager::HintUpdate() {
    if (GameObject* hint = currentHint.get()) Destroy(hint);
    currentHint.reset();
    if (hintObjString.empty()) return;
    const Prefab* prefab = Resources::Load(hintObjString);
    if (!prefab) return;
    GameObject* hint = Instantiate(*prefab, battleSheepContainer.get());
    hint->rectTransform().localScale = {1, 1, 1};
    hint->rectTransform().anchoredPosition = createPos;
    currentHint = hint;
}

// --- queue -----------------------------------------------------------------------------------

void PlayerManager::setList(const std::string& animName) { CopySkin(animName, whiteSheep); }

int PlayerManager::SizeOfDraw(int r, float life) {
    if (r < 10) return 1;
    if (r < 20) return 2;
    if (r < 25) return 3;
    return life < 25 ? 5 : 4;
}

void PlayerManager::SetRandomCreator(GameObject* g) {
    const int size = SizeOfDraw(Random::Range(0, 30), lifeValue);
    SetSlotPicture(g, whiteSheep[static_cast<size_t>(size - 1)]);
}

void PlayerManager::Readiness() {
    if (!FillStep(QueueFills())) return;
    PlayClip(sheepReadyClip);
    if (!isHited) return;
    const int lane = LaneOfValue(static_cast<float>(static_cast<int>(createPos.x)));
    if (lane == 0) return;
    GlobalValue* flags = FindObjectOfType<GlobalValue>();
    if (flags && *flags->PlayerEndFlag(lane)) {
        // Still blocked: the sheep waits, ready, with the lane chosen; only the hint goes.
        if (GameObject* hint = currentHint.get()) Destroy(hint);
        return;
    }
    CreatorUpdate();
}

void PlayerManager::PathStep() {
    if (!currentObjPath.empty() && !hintObjString.empty()) return;
    // Whatever size was dealt can be sent: the danger rule chose it at the draw, and a life that
    // has since crossed 25 (a reward) must not strand it in the slot.
    const std::string k = SlotPictureName(creator1.get());
    if (!IsSizeName(k)) return;
    const std::string skin = PlayerPrefs::GetString("selfAnimal");
    hintObjString = "AnimalHints/" + skin + "/" + k;
    currentObjPath = "Animals/" + skin + "/self/" + k;
}

void PlayerManager::CreatorUpdate() {
    const Prefab* sheepTemplate = currentObjPath.empty() ? nullptr : Resources::Load(currentObjPath);
    if (!sheepTemplate || !currentBattleField || !creator) {
        // No template is known for the next sheep (a heavy one drawn while life was low, then
        // lifted by the life offer). Sending something else would cheat the draw: the sheep stays
        // ready and the lane chosen, and the next tap tries again.
        Debug::LogWarning("PlayerManager: no sheep template for '" + currentObjPath + "', send skipped");
        isReadySheep = true;
        return;
    }
    if (GameObject* marker = currentShine.get()) Fire(marker, "Enable");
    currentShine.reset();
    if (const int lane = LaneOfValue(createPos.x)) markerBlocked_[static_cast<size_t>(lane - 1)] = false;
    isReadySheep = isHited = isReadyC1 = isReadyC2 = isReadyC3 = false;

    GameObject* sheep = Instantiate(*sheepTemplate, currentBattleField.get());
    sheep->rectTransform().localScale = {1, 1, 1};
    sheep->rectTransform().anchoredPosition = {0, createPos.y - kSendDrop};
    if (auto* animator = sheep->GetComponent<Animator>()) animator->set_enabled(true);

    Destroy(creator1.get());
    if (GameObject* hint = currentHint.get()) Destroy(hint);
    creator1 = creator2;
    creator2 = creator3;
    creator3 = Instantiate(*creator, parentCreator.get());
    TakeFillImage();
    t = 0;
    SetRandomCreator(creator3.get());
    creator1->name = "Creator1";
    creator2->name = "Creator2";
    creator3->name = "Creator3";
    creator3->rectTransform().anchoredPosition = {0, startPos};
    creator3->rectTransform().localScale = {0, 0, 0};
    // The glide starts from the slots' current opacity read on the 0 … 255 scale, so each moved
    // slot flashes nearly transparent and fades back in.
    float* working[] = {&f1, &f2, &f3};
    GameObject* slots[] = {creator1.get(), creator2.get(), creator3.get()};
    for (int i = 0; i < 3; ++i)
        if (auto* image = slots[i]->GetComponent<Image>()) *working[i] = image->color.a;
    currentObjPath.clear();
}

void PlayerManager::ManageCreator1() {
    ManageCreator(creator1.get(), posCreator1, sizeCreator1, alphaCreator1, f1, isReadyC1);
}
void PlayerManager::ManageCreator2() {
    ManageCreator(creator2.get(), posCreator2, sizeCreator2, alphaCreator2, f2, isReadyC2);
}
void PlayerManager::ManageCreator3() {
    ManageCreator(creator3.get(), posCreator3, sizeCreator3, alphaCreator3, f3, isReadyC3);
}

void PlayerManager::ManageCreator(GameObject* slot, float p, float s, uint8_t a, float& w, bool& settled) {
    if (!slot) return;
    RectTransform& rect = slot->rectTransform();
    const float dt = Time::deltaTime();
    if (rect.anchoredPosition.y != p) {
        rect.anchoredPosition.x = Mathf::Smooth(rect.anchoredPosition.x, 0, kGlideSmoothing, dt);
        rect.anchoredPosition.y = Mathf::Smooth(rect.anchoredPosition.y, p, kGlideSmoothing, dt);
    }
    auto* own = slot->GetComponent<Image>();
    // The opacity (0 … 1) is compared with the target on the 0 … 255 scale as a plain number.
    if (own && own->color.a != static_cast<float>(a)) {
        w = w + (static_cast<float>(a) - w) * Mathf::Clamp01(kFadeSmoothing * dt);
        const Color tint{1, 1, 1, static_cast<float>(static_cast<int>(w) % 256) / 255.f};
        own->color = tint;
        for (const auto& child : slot->children())
            if (auto* image = child->GetComponent<Image>()) image->color = tint;
    }
    if (rect.localScale.x != s) {
        rect.localScale.x = Mathf::Smooth(rect.localScale.x, s, kGlideSmoothing, dt);
        rect.localScale.y = Mathf::Smooth(rect.localScale.y, s, kGlideSmoothing, dt);
        rect.localScale.z = 0;
    }
    if (rect.anchoredPosition.y < p + 1) settled = true;
}

}  // namespace wl
