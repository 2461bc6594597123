#pragma once
#include "platform/core/Math.h"

// The designers' numbers of the match scene, in one place. Canvas units unless noted (the
// canvas is 720 x 1280, origin at its centre, y up); speeds in world units per second
// (1 world unit = 100 canvas units).
namespace wl::tuning {

// --- sheep ------------------------------------------------------------------------------------

/// Weight (body mass) of sizes 1 … 5. Strictly increasing, so the heavier sheep always wins a
/// head-on contest, and chosen so that the common small piles never tie (1+1, 1+2, 2+2, 1+3
/// and 1+4 all differ from any single size). Points are trunc(weight) / 4: 2, 3, 4, 6, 8, which
/// makes a bot match last three to four minutes (about five with 1, 2, 3, 5, 7).
inline constexpr float kSheepWeight[5] = {8, 12.5f, 18, 27, 35.5f};
/// Walking speed of sizes 1 … 5 before the first contact: light sheep scurry, heavy ones plod.
/// A lone sheep crosses the field in 11 to 17 s; piles in contact move at the lane contest's 0.35.
/// The opponent's templates walk the same speeds downward (negative).
inline constexpr float kSheepSpeed[5] = {0.95f, 0.9f, 0.8f, 0.7f, 0.6f};
/// Picture box of sizes 1 … 5: sizes differ at a glance.
inline constexpr float kSheepPicture[5] = {62, 70, 80, 90, 100};
/// Collider box of sizes 1 … 5 (width, height). The widest is 80: sheep of neighbouring lanes
/// (110 apart at the closest) can never touch, sheep of one lane always meet head on.
inline constexpr Vector2 kSheepCollider[5] = {{46, 44}, {52, 50}, {60, 58}, {70, 66}, {80, 74}};

// --- field ------------------------------------------------------------------------------------

/// Width of a lane's floor (its tappable collider): the narrowest gap between lane centres is
/// 110, so floors never overlap and a tap between two lanes is on neither.
inline constexpr float kLaneWidth = 100;
/// Height of the lanes, between the two HUD strips.
inline constexpr float kLaneHeight = 1144;
// The lane floors are only ever tapped (a point query): they sit on a physics layer of their own
// that touches no other, so the sheep walking over them raise no contacts.
inline constexpr int kLaneFloorLayer = 8;
/// The opponent's random spawn points (children 5 … 9 of "BattleField"); sheep start 60 below.
inline constexpr float kEnemySpawnPointY = 550;
/// End zones, full width. The player's sheep start at -530 and the opponent's at 490, both well
/// inside their own zone (the largest sheep reaches 37 up or down), so every new sheep takes its
/// battle tag as it walks out. Each zone reaches 85 beyond its side's spawn toward the middle,
/// so both sides walk the same distance to the other's zone; the outer edges are the screen
/// edges, where a sheep pushed out beyond an end disappears under the HUD.
inline constexpr float kFinishPlayerBottom = -640, kFinishPlayerTop = -445;
inline constexpr float kFinishEnemyBottom = 405, kFinishEnemyTop = 640;

// --- HUD --------------------------------------------------------------------------------------

/// Height of the two HUD strips ("bg") at the bottom (player) and top (opponent) of the screen.
/// The life bar spans the right 525 of the 720: the hit burst starts at 690 from the strip's left.
inline constexpr float kStripHeight = 68;
inline constexpr float kLifeBarLeft = 165, kLifeBarRight = 690, kLifeBarHeight = 30;
/// The player's slot column sits left of lane 1, the opponent's slot right of lane 5.
inline constexpr Vector2 kPlayerSlots{-321, -500};
inline constexpr Vector2 kEnemySlot{321, 500};
inline constexpr float kSlotSize = 76;
/// Lane-end markers: the player's just above the bottom strip, the opponent's just below the top.
inline constexpr float kPlayerMarkerY = -552, kEnemyMarkerY = 552;
/// The tutorial hand bobs over lane 3.
inline constexpr Vector2 kHandPosition{40, -330};

}  // namespace wl::tuning
