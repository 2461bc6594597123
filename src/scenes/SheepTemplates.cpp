/*
 * Turns the tuning tables into prefabs: a playable sheep for each skin, size and side, and a plain
 * picture as the hint for each skin and size. Registration only stores closures; the objects are
 * built when a prefab is used. A sheep's root carries the body, collider, sound and controller,
 * while its looks are child objects, so effects can scale a picture without changing the physics.
 * The animators run code callbacks: the root's reacts to "hit", the cloud's plays the dust puff.
 */
#include "scenes/SheepTemplates.h"

#include <cmath>

#include "art/Pictures.h"
#include "battle/SheepController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Graphic.h"
#include "scenes/MatchSounds.h"
#include "scenes/MatchTuning.h"

namespace wl {

namespace {

Image* AddPicture(GameObject* object, const SpriteRef& sprite) {
    auto* image = object->AddComponent<Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    return image;
}

// A quick squash of the sheep's picture when an opponent sheep bumps into it.
void SquashOnHit(Animator& animator, GameObject& picture) {
    // The callbacks can outlive the picture, so they hold a Ref and test it before each use.
    Ref<GameObject> body(&picture);
    animator.OnTrigger("hit", [body](Animator&) {
        if (!body) return;
        // A second hit within 0.3 s restarts the squash; otherwise two tweens would write the same
        // scale.
        Tweens::Kill(body.get());
        Tweens::Custom(body.get(), 0.3f, [body](float p) {
            // The half sine goes 0, 1, 0, so the picture starts and ends at its normal scale.
            // Halfway it is 1.18 wide and 0.88 high. The sine already shapes the motion, hence the
            // linear ease.
            const float s = std::sin(p * 3.14159265f);
            if (body) body->rectTransform().localScale = {1 + 0.18f * s, 1 - 0.12f * s, 1};
        })->SetEase(Ease::Linear);
    });
}

// The dust puff of the first contact: grows and fades while its animator runs.
void AddCloud(GameObject* sheep, float box) {
    GameObject* cloud = GameObject::Create("CloudAnim", sheep);
    cloud->rectTransform().sizeDelta = {box * 0.9f, box * 0.6f};
    cloud->rectTransform().anchoredPosition = {0, 0};
    Image* image = AddPicture(cloud, art::Cloud());
    image->color.a = 0;
    auto* animator = cloud->AddComponent<Animator>();
    // Until something enables this animator the puff does not play, and the zero alpha above keeps
    // the cloud invisible meanwhile.
    animator->set_enabled(false);
    Ref<GameObject> self(cloud);
    Ref<Image> picture(image);
    animator->SetIdle([self, picture](Animator&, float t) {
        if (!self || !picture) return;
        // Progress is capped at 1. At t = 0.3 the scale is 1.05 and the alpha 0.45; from 0.6 on
        // the cloud stays at scale 1.5 with alpha 0, so leaving the animator running shows
        // nothing.
        const float p = std::min(t / 0.6f, 1.f);
        const float s = 0.6f + 0.9f * p;
        self->rectTransform().localScale = {s, s, 1};
        picture->color.a = 0.9f * (1 - p);
    });
}

// `size` must be 1 to 5, since size - 1 indexes the five-entry tuning tables.
GameObject* BuildSheep(GameObject* parent, const std::string& skin, int size, bool enemy) {
    const int i = size - 1;
    const float box = tuning::kSheepPicture[i];
    GameObject* sheep = GameObject::Create(skin + std::to_string(size), parent);
    sheep->tag = enemy ? "SheepEnemy" : "SheepPlayer";
    sheep->rectTransform().sizeDelta = {box, box};

    auto* body = sheep->AddComponent<Rigidbody2D>();
    // Without gravity, and with rotation frozen, a sheep keeps to its lane direction and an
    // off-centre bump cannot turn it.
    body->gravityScale = 0;
    body->set_mass(tuning::kSheepWeight[i]);
    body->set_constraints(RigidbodyConstraints2D::FreezeRotation);
    sheep->AddComponent<BoxCollider2D>()->size = tuning::kSheepCollider[i];
    auto* animator = sheep->AddComponent<Animator>();
    sheep->AddComponent<AudioSource>();
    auto* controller = sheep->AddComponent<SheepController>();
    // The y axis points up, so the sign sets the direction: size 3 walks at 0.8 for the player and
    // -0.8 for the opponent.
    controller->velocityValue = enemy ? -tuning::kSheepSpeed[i] : tuning::kSheepSpeed[i];
    const MatchClips& clips = GetMatchClips();
    controller->startClip = clips.start;
    controller->hitClip = clips.hit;
    controller->superClip = clips.super;

    GameObject* picture = GameObject::Create("Body", sheep);
    picture->rectTransform().StretchToParent();
    AddPicture(picture, art::SheepSprite(skin, size, enemy));
    SquashOnHit(*animator, *picture);

    // The crown sits on the sheep's head: the top for the player's, the bottom for the opponent's.
    GameObject* golden = GameObject::Create("Golden", sheep);
    golden->rectTransform().sizeDelta = {box * 0.28f, box * 0.22f};
    // For a size 3 sheep (box 80) the crown's centre is 33.6 above the middle, or 33.6 below it
    // for an opponent, where the half turn about x also flips it upside down.
    golden->rectTransform().anchoredPosition = {0, (enemy ? -1.f : 1.f) * box * 0.42f};
    golden->rectTransform().localEulerAngles = {enemy ? 180.f : 0.f, 0, 0};
    AddPicture(golden, art::Golden());

    AddCloud(sheep, box);
    return sheep;
}

GameObject* BuildHint(GameObject* parent, const std::string& skin, int size) {
    // The same box as the sheep of this size, so hint and sheep match in scale.
    const float box = tuning::kSheepPicture[size - 1];
    GameObject* hint = GameObject::Create("Hint" + std::to_string(size), parent);
    hint->rectTransform().sizeDelta = {box, box};
    AddPicture(hint, art::SheepHintSprite(skin, size));
    return hint;
}

}  // namespace

void RegisterSheepTemplates(Engine& engine) {
    for (const std::string& skin : art::SheepSkins()) {
        for (int size = 1; size <= 5; ++size) {
            const std::string k = std::to_string(size);
            // `skin` and `size` are captured by value, because the closures are used after these
            // loops have ended.
            engine.RegisterPrefab("Animals/" + skin + "/self/" + k,
                                  [skin, size](GameObject* parent) { return BuildSheep(parent, skin, size, false); });
            engine.RegisterPrefab("Animals/" + skin + "/enemy/" + k,
                                  [skin, size](GameObject* parent) { return BuildSheep(parent, skin, size, true); });
            engine.RegisterPrefab("AnimalHints/" + skin + "/" + k,
                                  [skin, size](GameObject* parent) { return BuildHint(parent, skin, size); });
        }
    }
}

}  // namespace wl
