/*
 * Runs one sheep's life in a lane: it walks at a fixed speed, takes part in the lane contest and
 * acts on the end zones. The tag carries the stage: "SheepPlayer" and "SheepEnemy" become
 * "sPlayer" and "sEnemy" at a collision or on leaving the sheep's own end, and damage, lane flags
 * and weighing need the second form. Collisions report the weight to the lane's BattleManager,
 * while triggers cost life and keep the shared GlobalValue flags. Start must have fetched the body
 * before the other steps use it.
 */
#include "battle/SheepController.h"

#include <cmath>
#include <string_view>

#include "battle/BattleManager.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "battle/GlobalValue.h"
#include "battle/Lanes.h"
#include "battle/PlayerManager.h"
#include "battle/UIManager.h"
#include "frontend/infoGetter.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/system/Application.h"
#include "platform/ui/Graphic.h"

namespace wl {

namespace {

// The name is also the key by which a popup is found again and destroyed.
struct NicePopup {
    const char* name;
    Vector3 position;
};
// Lane 1 … 5: where the praise popup of a lane appears on the canvas.
constexpr NicePopup kNicePopups[5] = {{"NiceUi1", {-300, 400, 0}},
                                      {"NiceUi2", {-195, 400, 0}},
                                      {"NiceUi3", {-56, 400, 0}},
                                      {"NiceUi4", {78, 400, 0}},
                                      {"NiceUi5", {212, 400, 0}}};

const std::string& TagOf(const Collider2D* other) { return other->gameObject()->tag; }

void DestroyIfExists(const std::string& name) {
    if (GameObject* found = Engine::Current().Find(name)) Destroy(found);
}

// A null flag is ignored, so callers can pass on a lookup's result unchecked.
void SetFlag(bool* flag, bool value) {
    if (flag) *flag = value;
}

}  // namespace

// The fraction is cut first, then the integer division rounds down: a mass of 23.9 gives 23 / 4 =
// 5, and a mass below 4 gives 0.
int SheepController::Points() const { return static_cast<int32_t>(std::trunc(rb->mass())) / 4; }

// A failed search is not remembered, so the next call searches again.
GlobalValue* SheepController::Flags() {
    if (!flags_) flags_ = FindObjectOfType<GlobalValue>();
    return flags_.get();
}

bool SheepController::IsBattleTagged() const { return CompareTag("sPlayer") || CompareTag("sEnemy"); }

// The contest sits on the direct parent, one level below the lane object that Lane reads.
BattleManager* SheepController::LaneContest() const {
    GameObject* container = gameObject()->parent();
    return container ? container->GetComponent<BattleManager>() : nullptr;
}

int SheepController::Lane() const {
    GameObject* container = gameObject()->parent();
    GameObject* lane = container ? container->parent() : nullptr;
    return lane ? LaneOfName(lane->name) : 0;
}

// The disabled picture also serves as a mark: OnTriggerEnter2D reads it later to decide whether
// the sheep does damage.
void SheepController::Awake() {
    // A sheep that appears while an online-presented match has no network stays invisible for
    // good: its pictures live on its children and grandchildren.
    if (infoGetter::isGuest || Application::IsNetworkReachable()) return;
    for (const auto& child : gameObject()->children()) {
        if (auto* image = child->GetComponent<Image>()) image->set_enabled(false);
        for (const auto& grandchild : child->children())
            if (auto* image = grandchild->GetComponent<Image>()) image->set_enabled(false);
    }
}

void SheepController::Start() {
    rb = GetComponent<Rigidbody2D>();
    au = GetComponent<AudioSource>();
    isHited = false;
    UIManager* ui = UIManager::instance.get();
    // A missing UIManager or panel counts as closed, so the start sound is still played.
    const bool pausePanelOpen = ui && ui->pauseCan && ui->pauseCan->activeInHierarchy();
    if (!pausePanelOpen) PlayClip(startClip);
    // Opponent sheep come first among the lane's children; the lane contest relies on it.
    if (CompareTag("SheepEnemy") || CompareTag("sEnemy")) gameObject()->SetSiblingIndex(0);
}

void SheepController::Update() {
    const auto state = GameManager::mystate;
    if (!lookedUp_) {  // the sheep's own parts: looked up once, read as absent if destroyed
        golden_ = gameObject()->Find("Golden");
        animator_ = GetComponent<Animator>();
        lookedUp_ = true;
    }
    GameObject* golden = golden_.get();
    Animator* animator = animator_.get();
    if (state == GameManager::State::Win || state == GameManager::State::Loose) {
        if (golden) golden->SetActive(false);
        rb->set_constraints(RigidbodyConstraints2D::FreezeAll);
        if (animator) animator->set_enabled(false);
    } else {
        // Pause hides only the golden part; the animator and the body's movement are not stopped
        // here.
        if (golden) golden->SetActive(state != GameManager::State::Pause);
        if (animator) animator->set_enabled(true);
        rb->set_constraints(RigidbodyConstraints2D::FreezeRotation);
    }
    // Written anew each frame, so sideways or braking effects of a collision do not last. After a
    // result the frozen constraints hold the sheep despite this speed.
    rb->set_velocity({0, velocityValue});
}

void SheepController::OnCollisionEnter2D(const Collision2D& collision) {
    // Retagging comes first so that the checks below already see the battle tag on the very first
    // contact.
    if (CompareTag("SheepEnemy")) gameObject()->tag = "sEnemy";
    if (CompareTag("SheepPlayer")) gameObject()->tag = "sPlayer";
    const std::string& otherTag = collision.gameObject->tag;
    const bool otherIsBattleSheep = otherTag == "sEnemy" || otherTag == "sPlayer";
    if (otherIsBattleSheep) {
        if (CompareTag("sEnemy"))
            if (auto* animator = GetComponent<Animator>()) animator->SetTrigger("hit");
        isHited = true;
    }
    if (GameObject* cloud = gameObject()->Find("CloudAnim")) {
        if (auto* animator = cloud->GetComponent<Animator>()) animator->set_enabled(true);
        Destroy(cloud, 2.f);
    }
    // A sheep already weighed makes no more hit sounds and cannot add its weight twice.
    if (isCheckForWeight) return;
    PlayClip(hitClip);
    if (!IsBattleTagged() || !otherIsBattleSheep) return;
    // Set only when both sides carry battle tags; touching anything else leaves the weighing open
    // for a later contact.
    isCheckForWeight = true;
    if (BattleManager* contest = LaneContest())
        contest->CheckForWeight(CompareTag("sPlayer") ? "white" : "black", rb->mass(), this);
}

void SheepController::OnTriggerEnter2D(Collider2D* other) {
    const std::string& zone = TagOf(other);
    if (CompareTag("sPlayer") && zone == "FinishEnemy") {
        if (auto* enemy = FindObjectOfType<EnemyManager>()) enemy->EnemyPointDecrease(Points());
        return;
    }
    if (!CompareTag("sEnemy") || zone != "FinishPlayer") return;
    PlayerManager* player = PlayerManager::instance.get();
    if (!player) return;
    // With a network the picture decides. Without one, a guest match takes the damage at once,
    // while an online-presented match stores the points in offlineInt instead of lowering life
    // here.
    if (Application::IsNetworkReachable()) {
        // A sheep created hidden during an outage does no damage.
        const GameObject* picture = gameObject()->GetChild(0);
        // A sheep with no first child, or no Image on it, counts as hidden and does no damage.
        const auto* image = picture ? picture->GetComponent<Image>() : nullptr;
        if (image && image->enabled()) player->PlayerPointDecrease(Points());
    } else if (infoGetter::isGuest) {
        player->PlayerPointDecrease(Points());
    } else {
        player->offlineInt.push_back(Points());
    }
}

// Every sheep at an end zone calls this every physics step: tags and zones are compared as
// views, which look at the length before the characters.
void SheepController::OnTriggerStay2D(Collider2D* other) {
    if (!IsBattleTagged()) return;
    const std::string_view zone = TagOf(other);
    GlobalValue* flags = Flags();
    const int lane = Lane();
    // Repeated every step because a leaving sheep clears the flag for the whole lane; any sheep
    // still inside sets it again.
    if (zone == std::string_view("FinishPlayer") && flags) SetFlag(flags->PlayerEndFlag(lane), true);
    if (zone != std::string_view("FinishEnemy")) return;
    if (flags) SetFlag(flags->EnemyEndFlag(lane), true);
    // Lane 0 must stop here, since the popup table is indexed with lane - 1.
    if (lane == 0 || !isLast || !CompareTag("sPlayer")) return;
    const NicePopup& popup = kNicePopups[lane - 1];
    // Created only when the lookup fails, so a sheep staying in the zone does not stack popups.
    if (!Engine::Current().FindKept(popup.name, nicePopup_)) nicePopup_ = CreateNiceUi(popup.position, popup.name);
}

// A fresh sheep leaving its own end only gets its battle tag and clears no flag. Without that tag,
// an unopposed sheep would do no damage at the far end.
void SheepController::OnTriggerExit2D(Collider2D* other) {
    const std::string& zone = TagOf(other);
    if (zone == "FinishPlayer") {
        if (IsBattleTagged())
            LeavePlayerEnd();
        else if (CompareTag("SheepPlayer"))
            gameObject()->tag = "sPlayer";  // a new player sheep joins the battle as it walks off
    } else if (zone == "FinishEnemy") {
        if (IsBattleTagged())
            LeaveEnemyEnd();
        else if (CompareTag("SheepEnemy"))
            gameObject()->tag = "sEnemy";
    }
}

void SheepController::LeavePlayerEnd() {
    if (const int lane = Lane(); lane != 0) {
        if (GlobalValue* flags = Flags()) SetFlag(flags->PlayerEndFlag(lane), false);
        if (isLast && CompareTag("sEnemy")) {
            DestroyIfExists(kNicePopups[0].name);
            if (BattleManager* contest = LaneContest()) contest->ResteWeight();
        }
    }
    // Moving down as it leaves the player's end: pushed out beyond it.
    if (rb->velocity().y < 0) Destroy(gameObject());
}

// Only the marked player sheep removes the popup and calls ResteWeight; in lane 4 that is entry 3,
// "NiceUi4". The flag is cleared whichever side leaves.
void SheepController::LeaveEnemyEnd() {
    if (const int lane = Lane(); lane != 0) {
        if (GlobalValue* flags = Flags()) SetFlag(flags->EnemyEndFlag(lane), false);
        if (isLast && CompareTag("sPlayer")) {
            DestroyIfExists(kNicePopups[lane - 1].name);
            if (BattleManager* contest = LaneContest()) contest->ResteWeight();
        }
    }
    // Upward means out beyond the opponent's end; a sheep leaving downward is back on the lane and
    // stays alive.
    if (rb->velocity().y > 0) Destroy(gameObject());
}

GameObject* SheepController::CreateNiceUi(Vector3 pos, const std::string& name) {
    const Prefab* prefab = Resources::Load("NiceUi");
    GameObject* canvas = Engine::Current().Find("UICanvas");
    if (!prefab || !canvas) return nullptr;
    GameObject* popup = Instantiate(*prefab, canvas);
    // OnTriggerStay2D and LeaveEnemyEnd look the popup up by this name.
    popup->name = name;
    popup->rectTransform().localScale = {1, 1, 1};
    popup->rectTransform().anchoredPosition = {pos.x, pos.y};
    PlayClip(superClip);
    return popup;
}

// All of the sheep's sounds share one source, so a new clip replaces the previous one. Before
// Start has set the source, nothing plays.
void SheepController::PlayClip(const AudioClipRef& clip) {
    if (!GlobalValue::isSound || !au) return;
    if (!Application::IsNetworkReachable() && !infoGetter::isGuest) return;
    au->clip = clip;
    au->Play();
}

}  // namespace wl
