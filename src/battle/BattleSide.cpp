/*
 * Keeps one side's life and the filling of its next sheep, and mirrors both on screen. Damage
 * enters through LoseLife, which changes lifeValue, the number and the burst position at once;
 * LifeBarStep then lets the bar catch up over the following frames. FillStep carries the preview
 * from t to isReadySheep. Each new creator1 needs TakeFillImage and a t set back to 0 by the
 * caller, because FillStep paints the image from t.
 */
#include "battle/BattleSide.h"

#include "battle/GameManager.h"
#include "battle/GlobalValue.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Graphic.h"

namespace wl {

namespace {
constexpr float kBarSmoothing = 5;
constexpr float kBurstHeight = 6;
constexpr float kLifeTextSeconds = 1.5f;
}  // namespace

void BattleSide::PlayClip(const AudioClipRef& clip) {
    if (!GlobalValue::isSound || !au) return;
    au->clip = clip;
    au->Play();
}

const std::vector<SpriteRef>* BattleSide::SkinList(const std::string& animName) const {
    const std::pair<const char*, const std::vector<SpriteRef>*> lists[] = {
        {"bear", &bearList},   {"black", &blackList}, {"bull", &bullList}, {"deer", &dearList},  {"hog", &hogList},
        {"panda", &pandaList}, {"pig", &pigList},     {"pink", &pinkList}, {"white", &whiteList}};
    for (const auto& [skin, list] : lists)
        if (animName == skin) return list;
    return nullptr;
}

void BattleSide::CopySkin(const std::string& animName, std::array<SpriteRef, 5>& pictures) const {
    const std::vector<SpriteRef>* list = SkinList(animName);
    if (!list) return;
    // A list shorter than five leaves the remaining pictures as they were; entries past the fifth
    // are ignored.
    for (size_t i = 0; i < pictures.size() && i < list->size(); ++i) pictures[i] = (*list)[i];
}

void BattleSide::TakeLifeBar() {
    GameObject* bar = gameObject()->Find("bg/Life");
    life = bar ? bar->GetComponent<Image>() : nullptr;
    GameObject* number = bar ? bar->GetChild(0) : nullptr;
    lifeTxt = number ? number->GetComponent<Text>() : nullptr;
    if (lifeTxt) lifeTxt->text = FloatToText(lifeValue);
    // This is the full-life position whatever lifeValue holds, so the call belongs before the
    // first loss.
    if (ps) ps->rectTransform().anchoredPosition = {startPosPs, kBurstHeight};
}

void BattleSide::TakeFillImage() {
    GameObject* fill = creator1 ? creator1->GetChild(1) : nullptr;
    animImage = fill ? fill->GetComponent<Image>() : nullptr;
    if (animImage) animImage->fillAmount = 0;
}

bool BattleSide::LifeBarStep() {
    Image* bar = life.get();
    const float target = lifeValue / 100;
    if (!bar || bar->fillAmount == target) return false;
    bar->fillAmount = Mathf::Smooth(bar->fillAmount, target, kBarSmoothing, Time::deltaTime());
    return true;
}

bool BattleSide::QueueFills() {
    const GameManager::State state = GameManager::mystate;
    return state != GameManager::State::Pause && !GameManager::IsDecided();
}

bool BattleSide::FillStep(bool running) {
    Image* fill = animImage.get();
    // A full image stops here, so readiness is reported once per slot.
    if (!fill || fill->fillAmount >= 1) return false;
    // At 0.25 per second an empty slot takes 4 seconds; while not running, t stands still and the
    // image keeps its level.
    if (running) t += kFillPerSecond * Time::deltaTime();
    fill->fillAmount = t;
    if (t < 1) return false;
    fill->fillAmount = 1;
    fill->sprite = shineAnimImg;
    if (auto* animator = fill->GetComponent<Animator>()) animator->set_enabled(true);
    if (GameObject* marker = creator1->GetChild(0)) marker->SetActive(true);
    isReadySheep = true;
    return true;
}

void BattleSide::LoseLife(int32_t mass) {
    if (ps) ps->Play();
    // Life stops at 0: life 10 hit by mass 30 becomes 0, though the floating text still reads -30.
    lifeValue = lifeValue - static_cast<float>(mass) <= 0 ? 0 : lifeValue - static_cast<float>(mass);
    if (lifeTxt) lifeTxt->text = FloatToText(lifeValue);
    if (lifeRed && lifeValue <= 25)
        if (auto* pulse = lifeRed->GetComponent<Animator>(); pulse && !pulse->enabled()) pulse->set_enabled(true);
    GameObject* bg = gameObject()->Find("bg");
    if (const Prefab* prefab = Resources::Load("LifeText"); prefab && bg) {
        GameObject* floating = Instantiate(*prefab, bg);
        floating->rectTransform().localScale = {1, 1, 1};
        if (auto* text = floating->GetComponentInChildren<Text>(true)) text->text = "-" + std::to_string(mass);
        Destroy(floating, kLifeTextSeconds);
    }
    PlayClip(lifeHuntingClip);
    // The burst moves left as life falls: with startPosPs 690, life 75 gives 690 - 0.25 * 525 =
    // 558.75, and life 0 gives 165.
    if (ps)
        ps->rectTransform().anchoredPosition = {startPosPs + (100 - lifeValue) / 100 * -kLifeBarLength, kBurstHeight};
}

// EnemyManager builds the template path from this name, so the sprite's name decides which sheep
// is sent: a picture named 3 gives a path ending in /enemy/3.
std::string BattleSide::SlotPictureName(const GameObject* slot) {
    const GameObject* picture = slot ? slot->GetChild(2) : nullptr;
    const auto* image = picture ? picture->GetComponent<Image>() : nullptr;
    return image && image->sprite ? image->sprite->name : std::string();
}

void BattleSide::SetSlotPicture(GameObject* slot, const SpriteRef& picture) {
    GameObject* child = slot ? slot->GetChild(2) : nullptr;
    if (auto* image = child ? child->GetComponent<Image>() : nullptr) image->sprite = picture;
}

}  // namespace wl
