#include "battle/Lanes.h"

#include "platform/core/Engine.h"

namespace wl {

int LaneOfValue(float value) {
    for (int i = 0; i < 5; ++i)
        if (value == static_cast<float>(kLaneValues[i])) return i + 1;
    return 0;
}

namespace {
const std::string kLaneNames[5] = {"Shine1", "Shine2", "Shine3", "Shine4", "Shine5"};
}  // namespace

// Sheep ask on every physics step, so the names are compared, never built: the last character
// picks the one name it can be, which is then compared whole.
int LaneOfName(const std::string& name) {
    if (name.empty()) return 0;
    const int lane = name.back() - '0';
    return lane >= 1 && lane <= 5 && name == kLaneNames[lane - 1] ? lane : 0;
}

GameObject* LaneObject(int lane) {
    if (lane < 1 || lane > 5) return nullptr;
    return Engine::Current().Find(kLaneNames[lane - 1]);
}

GameObject* LaneMarker(const std::string& containerName, int lane) {
    GameObject* container = Engine::Current().Find(containerName);
    GameObject* markers = container ? container->GetChild(0) : nullptr;
    return markers ? markers->GetChild(lane - 1) : nullptr;
}

}  // namespace wl
