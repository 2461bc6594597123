#pragma once
#include <functional>

namespace wl {

class GameObject;

/// One fighting sheep as a side reads the field: whose it is, its weight and its height in the
/// lane (the player's end at the bottom, the opponent's at the top).
struct LaneSheep {
    bool opponent = false;
    float mass = 0;
    float y = 0;
    bool inContact = false;  // has touched another sheep: its weight is in the lane's contest
};

/// Calls `visit` for every fighting sheep in lane container `container`, in child order.
void ForEachLaneSheep(const GameObject& container, const std::function<void(const LaneSheep&)>& visit);

/// How close height `y` is to the player's end, 0.5 at the opponent's spawn … 1.5 at the player's end;
/// the opponent's view is the mirror image, 2 − that.
float ClosenessToPlayerEnd(float y);

}  // namespace wl
