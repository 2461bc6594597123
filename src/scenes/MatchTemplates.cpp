#include "scenes/MatchTemplates.h"

#include "art/Pictures.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/ui/Graphic.h"
#include "scenes/MatchReactions.h"
#include "scenes/MatchTuning.h"

namespace wl {

namespace {

GameObject* Box(const std::string& name, GameObject* parent, Vector2 size, Vector2 position = {0, 0}) {
    GameObject* object = GameObject::Create(name, parent);
    object->rectTransform().sizeDelta = size;
    object->rectTransform().anchoredPosition = position;
    return object;
}

Image* Picture(GameObject* object, const SpriteRef& sprite) {
    auto* image = object->AddComponent<Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    return image;
}

Text* Label(GameObject* object, int fontSize, Color color) {
    auto* text = object->AddComponent<Text>();
    text->fontSize = fontSize;
    text->bold = true;
    text->color = color;
    object->AddComponent<Outline>()->effectColor = {0.15f, 0.1f, 0.2f, 0.8f};
    return text;
}

GameObject* BuildPreviewSlot(GameObject* parent) {
    const float s = tuning::kSlotSize;
    GameObject* slot = Box("Creator", parent, {s, s});
    Picture(slot, art::SlotFrame());
    GameObject* ready = Box("Ready", slot, {s * 0.36f, s * 0.36f}, {s * 0.36f, s * 0.36f});
    Picture(ready, art::SlotReadyMarker());
    ready->SetActive(false);
    GameObject* fill = Box("Fill", slot, {s * 0.92f, s * 0.92f});
    Image* disc = Picture(fill, art::SlotFill());
    disc->type = Image::Type::Filled;
    disc->fillMethod = FillMethod::Radial360;
    disc->fillOrigin = 2;  // fills clockwise from the top, like a clock
    disc->fillAmount = 0;
    auto* glow = fill->AddComponent<Animator>();
    glow->set_enabled(false);  // the ready glow breathes once the sheep is full
    reactions::Breathe(*glow, *fill, 0.07f, 0.8f);
    GameObject* sheep = Box("Sheep", slot, {s * 0.74f, s * 0.74f});
    Picture(sheep, nullptr);
    return slot;
}

// The praise popup: "Nice!" on a turning star burst that pops in. Small enough that lane 1's,
// 60 units from the canvas edge, shows whole.
GameObject* BuildNiceUi(GameObject* parent) {
    constexpr float kSide = 116;
    GameObject* popup = Box("NiceUi", parent, {kSide, kSide});
    GameObject* burst = Box("Burst", popup, {kSide, kSide});
    Picture(burst, art::NiceBurst());
    burst->rectTransform().localScale = {0.2f, 0.2f, 1};
    Tweens::Scale(burst, {1, 1, 1}, 0.35f)->SetEase(Ease::OutBack);
    Tweens::Rotate(burst, -360, 6)->SetLoops(-1)->SetEase(Ease::Linear);
    GameObject* word = Box("Text", popup, {kSide, 60});
    Label(word, 36, Color::FromBytes(255, 250, 235))->text = "Nice!";
    word->rectTransform().localScale = {0.2f, 0.2f, 1};
    Tweens::Scale(word, {1, 1, 1}, 0.4f)->SetEase(Ease::OutBack)->SetDelay(0.05f);
    return popup;
}

// Both sums side by side on a pill: the opponent's (child 0, red) and the player's (child 1, blue).
GameObject* BuildComparison(GameObject* parent) {
    GameObject* pill = Box("Comparison", parent, {136, 42});
    Picture(pill, art::ComparisonBack())->preserveAspect = false;
    Label(Box("EnemySum", pill, {64, 38}, {-34, 0}), 21, Color::FromBytes(236, 84, 84))->text = "0";
    Label(Box("PlayerSum", pill, {64, 38}, {34, 0}), 21, Color::FromBytes(80, 150, 255))->text = "0";
    return pill;
}

// The lost life, floating from the middle of the bar into the field and fading out.
GameObject* BuildLifeText(GameObject* parent) {
    const float barMiddle = (tuning::kLifeBarLeft + tuning::kLifeBarRight) / 2 - 360;
    const float inward = parent && parent->WorldPosition().y > 0 ? -1.f : 1.f;  // the top strip floats down
    GameObject* floating = Box("LifeText", parent, {120, 50}, {barMiddle, 30 * inward});
    Text* text = Label(floating, 34, Color::FromBytes(255, 90, 80));
    Tweens::AnchorPos(floating, {barMiddle, 95 * inward}, 1.2f)->SetEase(Ease::OutQuad);
    Tweens::Fade(text, 0, 1.2f)->SetEase(Ease::InQuad);
    return floating;
}

}  // namespace

void RegisterMatchTemplates(Engine& engine) {
    engine.RegisterPrefab(kPreviewSlotPath, BuildPreviewSlot);
    engine.RegisterPrefab("NiceUi", BuildNiceUi);
    engine.RegisterPrefab("Comparison", BuildComparison);
    engine.RegisterPrefab("LifeText", BuildLifeText);
}

}  // namespace wl
