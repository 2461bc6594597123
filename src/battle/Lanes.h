#pragma once
#include <string>

namespace wl {

class GameObject;

/// The five lanes are known everywhere by the horizontal anchored position of their lane object.
inline constexpr int kLaneValues[5] = {-232, -114, 5, 115, 236};

/// Lane 1 … 5 whose value is exactly `value`, or 0 for any other value.
int LaneOfValue(float value);
/// Lane 1 … 5 named by an object "Shine1" … "Shine5", or 0 for any other name.
int LaneOfName(const std::string& name);
/// The active lane object "Shine1" … "Shine5" of the current scene, or nullptr.
GameObject* LaneObject(int lane);
/// Marker `lane` (1 … 5) of a side: child lane − 1 of child 0 of the named container, or nullptr.
GameObject* LaneMarker(const std::string& containerName, int lane);

}  // namespace wl
