/*
 * Builds the two sides of the match, each with a manager component, a HUD strip with the life bar,
 * and its sheep slots. SetUpSide does the shared part: it fills the skin lists, loads the slot
 * template and builds the strip. The side's own builder then picks sprites from those lists and
 * instantiates the template, so SetUpSide has to run first. The player gets a queue of three
 * slots, the opponent a single one.
 */
#include "art/Pictures.h"
#include "battle/EnemyManager.h"
#include "battle/PlayerManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Graphic.h"
#include "scenes/MainParts.h"
#include "scenes/MatchOpponent.h"
#include "scenes/MatchReactions.h"
#include "scenes/MatchSounds.h"
#include "scenes/MatchTemplates.h"
#include "scenes/MatchTuning.h"

namespace wl::mainscene {

namespace {

using namespace tuning;

// A rectangle whose left edge sits `left` units from the strip's left edge, centred vertically.
GameObject* FromLeft(const std::string& name, GameObject* strip, float left, Vector2 size, float y = 0) {
    // Both anchors share one point on the strip's left edge, so sizeDelta is the real size and,
    // with the pivot on the left, `left` is the exact start: 40 with a width of 300 covers 40 to
    // 340.
    GameObject* object = GameObject::Create(name, strip);
    RectTransform& rect = object->rectTransform();
    rect.anchorMin = rect.anchorMax = {0, 0.5f};
    rect.pivot = {0, 0.5f};
    rect.sizeDelta = size;
    rect.anchoredPosition = {left, y};
    return object;
}

// The HUD strip "bg" along the bottom (player) or top (opponent) edge with the life bar, its
// number, the warning glow and the hit burst.
void BuildStrip(BattleSide& side, bool enemySide) {
    GameObject* bg = GameObject::Create("bg", side.gameObject());
    RectTransform& rect = bg->rectTransform();
    // Anchored across the full width at a single edge. The pivot lies on the same edge, so the
    // strip grows inwards from it, and a sizeDelta width of 0 means exactly as wide as the side.
    rect.anchorMin = {0, enemySide ? 1.f : 0.f};
    rect.anchorMax = {1, enemySide ? 1.f : 0.f};
    rect.pivot = {0.5f, enemySide ? 1.f : 0.f};
    rect.sizeDelta = {0, kStripHeight};
    Picture(bg, art::SolidWhite(), Color::FromBytes(44, 34, 58, 225));

    const float barWidth = kLifeBarRight - kLifeBarLeft;
    // Starts 10 units earlier and is 20 larger both ways, which leaves a rim of 10 around the bar.
    // It is created before the bar, so the bar covers its middle.
    GameObject* warning = FromLeft("LifeWarning", bg, kLifeBarLeft - 10, {barWidth + 20, kLifeBarHeight + 20});
    // Alpha 0 hides the glow while its animator is disabled.
    Image* glow = Picture(warning, art::LifeBarWarning(), {1, 1, 1, 0});
    auto* pulse = warning->AddComponent<Animator>();
    pulse->set_enabled(false);  // pulses once the life is in danger
    reactions::Pulse(*pulse, *glow, 0.15f, 0.95f, 0.7f);
    side.lifeRed = glow;

    Picture(FromLeft("LifeBack", bg, kLifeBarLeft, {barWidth, kLifeBarHeight}), art::LifeBarBack());
    GameObject* bar = FromLeft("Life", bg, kLifeBarLeft, {barWidth, kLifeBarHeight});
    Image* fill = Picture(bar, art::LifeBarFill(enemySide));
    fill->type = Image::Type::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 1;
    // Left without words here; the number is a child of the fill image but stretches over the
    // whole bar, whatever share of it is filled.
    GameObject* number = GameObject::Create("Value", bar);
    number->rectTransform().StretchToParent();
    auto* text = number->AddComponent<Text>();
    text->fontSize = 22;
    text->bold = true;
    number->AddComponent<Outline>()->effectColor = {0.1f, 0.05f, 0.15f, 0.9f};

    // The pivot is moved to the centre afterwards, so startPosPs marks the middle of the burst and
    // not its left edge: at 100 the 12 units span 94 to 106.
    GameObject* burst = FromLeft("ps", bg, side.startPosPs, {12, 12}, 6);
    burst->rectTransform().pivot = {0.5f, 0.5f};
    auto* sparks = burst->AddComponent<ParticleEffect>();
    sparks->sprite = art::HitSpark();
    sparks->color = enemySide ? Color{1, 0.55f, 0.35f, 1} : Color{1, 0.85f, 0.3f, 1};
    sparks->particleCount = 14;
    sparks->spread = 70;
    side.ps = sparks;
}

// Slot picture sizes 1 … 5 of every skin, as the designers set them on each side.
void FillSkinLists(BattleSide& side, bool enemySide) {
    // The order must match art::SheepSkins(), as the two are paired by index. A further skin needs
    // its list here and a higher bound in the loop below.
    std::vector<SpriteRef>* lists[] = {&side.bearList,  &side.blackList, &side.bullList, &side.dearList, &side.hogList,
                                       &side.pandaList, &side.pigList,   &side.pinkList, &side.whiteList};
    // Sizes are appended from 1 to 5, so size n ends up at index n - 1. A second call for the same
    // side would append the pictures again.
    const auto& skins = art::SheepSkins();
    for (size_t i = 0; i < skins.size() && i < 9; ++i)
        for (int size = 1; size <= 5; ++size) lists[i]->push_back(art::SheepSprite(skins[i], size, enemySide));
}

// Copies the slot template under `parent`, moved up by `y`, scaled and faded. `alpha` runs from 0
// to 255, so 51 gives an opacity of 0.2.
GameObject* PlaceSlot(const Prefab& slot, GameObject* parent, float y, float scale, uint8_t alpha) {
    GameObject* copy = Instantiate(slot, parent);
    copy->rectTransform().anchoredPosition = {0, y};
    copy->rectTransform().localScale = {scale, scale, 1};
    const Color tint{1, 1, 1, alpha / 255.f};
    if (auto* image = copy->GetComponent<Image>()) image->color = tint;
    // The fade is set image by image, on the copy and its direct children; images nested deeper
    // keep their own colour. The tint replaces the whole colour, not just its alpha.
    for (const auto& child : copy->children())
        if (auto* image = child->GetComponent<Image>()) image->color = tint;
    return copy;
}

void SetUpSide(BattleSide& side, bool enemySide) {
    const MatchClips& clips = GetMatchClips();
    side.gameObject()->rectTransform().StretchToParent();
    side.gameObject()->AddComponent<AudioSource>();
    FillSkinLists(side, enemySide);
    // The builders dereference this when they place the slots, so the template must be available
    // under its path before the scene is built.
    side.creator = Resources::Load(kPreviewSlotPath);
    side.shineAnimImg = art::SlotReadyGlow();
    side.lifeHuntingClip = clips.lifeHunting;
    BuildStrip(side, enemySide);
}

}  // namespace

void BuildPlayerSide(GameObject* canvas, GameObject* battleField) {
    GameObject* object = GameObject::Create("PlayerSide", canvas);
    auto* player = object->AddComponent<PlayerManager>();
    // Has to come before the lines below, which read whiteList and creator.
    SetUpSide(*player, false);
    // Picks the white skin as the player's set here, with size n at index n - 1 on both sides of
    // the copy.
    for (int size = 1; size <= 5; ++size) player->whiteSheep[size - 1] = player->whiteList[size - 1];
    player->sheepReadyClip = GetMatchClips().sheepReady;
    player->looseClip = GetMatchClips().loose;
    // The player's side works on the same field object that holds the lanes as its first children.
    player->battleSheepContainer = battleField;

    // A soft tray behind the queue, from the next slot up to the third.
    const float trayHeight = player->posCreator3 + kSlotSize + 12;
    // The height leaves a margin of 6 below the first slot and above a full-size third one. With
    // slots of 100 and posCreator3 at 240 it is 352, reaching from 56 below the slots' origin to
    // 296 above it, which is 240 + 50 + 6.
    Picture(Box("SlotTray", object, {kSlotSize + 8, trayHeight},
                {kPlayerSlots.x, kPlayerSlots.y - kSlotSize / 2 - 6 + trayHeight / 2}),
            art::PanelBack(), {0.12f, 0.1f, 0.2f, 0.22f});
    GameObject* slots = Box("Slots", object, {kSlotSize, kSlotSize}, kPlayerSlots);
    player->parentCreator = slots;
    // The three copies share one parent at the queue's origin, so their y values are offsets from
    // it; each has its own scale and opacity.
    player->creator1 =
        PlaceSlot(*player->creator, slots, player->posCreator1, player->sizeCreator1, player->alphaCreator1);
    player->creator2 =
        PlaceSlot(*player->creator, slots, player->posCreator2, player->sizeCreator2, player->alphaCreator2);
    player->creator3 =
        PlaceSlot(*player->creator, slots, player->posCreator3, player->sizeCreator3, player->alphaCreator3);
    // Gives the copies distinct names, as all three come from the same template.
    player->creator1->name = "Creator1";
    player->creator2->name = "Creator2";
    player->creator3->name = "Creator3";
}

void BuildEnemySide(GameObject* canvas) {
    GameObject* object = GameObject::Create("EnemySide", canvas);
    auto* enemy = object->AddComponent<EnemyManager>();
    enemy->SetPolicy(MakeMatchOpponent());
    SetUpSide(*enemy, true);
    // The opponent's counterpart of the player's white set: black sheep, drawn with the enemy
    // variant that FillSkinLists requested.
    for (int size = 1; size <= 5; ++size) enemy->blackSheeps[size - 1] = enemy->blackList[size - 1];
    enemy->winClip = GetMatchClips().win;
    Picture(Box("SlotTray", object, {kSlotSize + 8, kSlotSize + 8}, kEnemySlot), art::PanelBack(),
            {0.12f, 0.1f, 0.2f, 0.22f});
    GameObject* slot = Box("Slot", object, {kSlotSize, kSlotSize}, kEnemySlot);
    enemy->parentCreator = slot;
    // The only slot sits at its parent's centre in full size, and 255 makes it fully opaque.
    enemy->creator1 = PlaceSlot(*enemy->creator, slot, 0, 1, 255);
    enemy->creator1->name = "Creator1";
}

}  // namespace wl::mainscene
