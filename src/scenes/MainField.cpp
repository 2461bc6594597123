/*
 * Builds the playing field in layers: backdrop, end zones, five lanes, and later the lane markers
 * on top. Much of the contract with the battle code lies in names, tags, trigger names and child
 * order, so moving a creation call can change what an index finds. Positions come from the tuning
 * constants, with lanes numbered from 1 and their x values stored from index 0.
 */
#include "art/Pictures.h"
#include "battle/BattleManager.h"
#include "battle/Lanes.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Graphic.h"
#include "scenes/MainParts.h"
#include "scenes/MatchReactions.h"
#include "scenes/MatchTuning.h"

namespace wl::mainscene {

namespace {

using namespace tuning;

// A static trigger area tagged `tag` spanning the canvas width between two heights.
void EndZone(GameObject* parent, const std::string& tag, float bottom, float top) {
    // The box is placed by its centre: a zone from -600 to -500 becomes 100 high at y -550.
    GameObject* zone = Box(tag, parent, {720, top - bottom}, {0, (bottom + top) / 2});
    zone->tag = tag;
    zone->AddComponent<BoxCollider2D>()->isTrigger = true;
}

// Child 0 of a lane: the end-zone tints and the flash that answers the trigger "a".
void BuildLaneFx(GameObject* lane) {
    GameObject* fx = GameObject::Create("LaneFx", lane);
    fx->rectTransform().StretchToParent();
    // The lane is centred on y 0, and each tint covers just the part of it inside the end zone.
    // With a lane 1000 high and the player's zone ending at -400, the bottom is -500, the tint 100
    // high and its centre -450.
    const float laneBottom = -kLaneHeight / 2, laneTop = kLaneHeight / 2;
    const float playerEnd = kFinishPlayerTop - laneBottom, enemyEnd = laneTop - kFinishEnemyBottom;
    Picture(Box("PlayerEnd", fx, {kLaneWidth, playerEnd}, {0, laneBottom + playerEnd / 2}), art::EndZone(false));
    Picture(Box("EnemyEnd", fx, {kLaneWidth, enemyEnd}, {0, laneTop - enemyEnd / 2}), art::EndZone(true));
    GameObject* flash = GameObject::Create("Flash", fx);
    flash->rectTransform().StretchToParent();
    // Alpha 0 keeps the glow invisible until the trigger plays the flash.
    Image* glow = Picture(flash, art::SolidWhite(), {1, 0.97f, 0.75f, 0});
    fx->AddComponent<Animator>()->OnTrigger("a", reactions::Flash(*glow, 0.45f, 0.45f));
}

// `lane` runs from 1 to 5; anything else would read outside the table of lane positions.
void BuildLane(GameObject* field, int lane) {
    const float x = static_cast<float>(kLaneValues[lane - 1]);
    GameObject* shine = Box("Shine" + std::to_string(lane), field, {kLaneWidth, kLaneHeight}, {x, 0});
    shine->tag = "ground";
    shine->layer = kLaneFloorLayer;
    Picture(shine, art::LaneFloor());
    shine->AddComponent<BoxCollider2D>()->isTrigger = true;  // the tappable floor, the size of the lane
    // Comes before the container, so the effects take child 0 and the container child 1.
    BuildLaneFx(shine);
    GameObject* container = GameObject::Create("Container", shine);
    container->rectTransform().StretchToParent();
    container->AddComponent<BattleManager>();
}

// The two sides answer different triggers: an opponent's marker only pops on "hit", while a
// player's marker changes between blocked and free.
void BuildMarker(GameObject* markers, int lane, bool enemySide) {
    const float x = static_cast<float>(kLaneValues[lane - 1]);
    GameObject* marker =
        Box("Marker" + std::to_string(lane), markers, {56, 34}, {x, enemySide ? kEnemyMarkerY : kPlayerMarkerY});
    Image* badge = Picture(marker, art::LaneMarker(enemySide));
    badge->preserveAspect = true;
    auto* animator = marker->AddComponent<Animator>();
    if (enemySide) {
        animator->OnTrigger("hit", reactions::Pop(*marker, 0.45f));
        return;
    }
    // A lane blocked at the player's end turns its gate red when tapped, and white again once it is free.
    animator->OnTrigger("Disable",
                        reactions::Both(reactions::Tint(*badge, {1, 0.35f, 0.35f, 1}), reactions::Shake(*marker)));
    animator->OnTrigger("Enable",
                        reactions::Both(reactions::Tint(*badge, Color::White()), reactions::Pop(*marker, 0.3f)));
}

// Markers are added in lane order, so lane n is child n - 1 of "Markers".
void BuildMarkerRow(GameObject* canvas, const std::string& name, bool enemySide) {
    GameObject* container = GameObject::Create(name, canvas);
    container->rectTransform().StretchToParent();
    GameObject* markers = GameObject::Create("Markers", container);
    markers->rectTransform().StretchToParent();
    for (int lane = 1; lane <= 5; ++lane) BuildMarker(markers, lane, enemySide);
}

}  // namespace

GameObject* BuildField(GameObject* canvas) {
    GameObject* backdrop = GameObject::Create("Meadow", canvas);
    backdrop->rectTransform().StretchToParent();
    Picture(backdrop, art::FieldBackground());

    // Before the lanes in drawing order, so a tap over a zone still finds the floor or a sheep.
    GameObject* zones = GameObject::Create("EndZones", canvas);
    zones->rectTransform().StretchToParent();
    EndZone(zones, "FinishPlayer", kFinishPlayerBottom, kFinishPlayerTop);
    EndZone(zones, "FinishEnemy", kFinishEnemyBottom, kFinishEnemyTop);

    // Pairs the floor layer with each layer, its own included, so that the floors serve taps and
    // do not produce contacts with the sheep walking over them.
    for (int layer = 0; layer < Physics2D::kLayerCount; ++layer)
        Physics2D::IgnoreLayerCollision(kLaneFloorLayer, layer);
    GameObject* field = GameObject::Create("BattleField", canvas);
    field->rectTransform().StretchToParent();
    // The lanes go in first and take children 0 to 4. Lane 3 is thus child 2, and its spawn point,
    // added by the next loop, is child 7.
    for (int lane = 1; lane <= 5; ++lane) BuildLane(field, lane);
    for (int lane = 1; lane <= 5; ++lane)  // children 5 … 9: the opponent's random spawn points
        Box("SpawnPoint" + std::to_string(lane), field, {10, 10},
            {static_cast<float>(kLaneValues[lane - 1]), kEnemySpawnPointY});
    return field;
}

// Called after the field is built, so the markers are drawn over the lanes.
void BuildLaneMarkers(GameObject* canvas) {
    BuildMarkerRow(canvas, "PlayerShineContainer", false);
    BuildMarkerRow(canvas, "EnemyShineContainer", true);
}

}  // namespace wl::mainscene
