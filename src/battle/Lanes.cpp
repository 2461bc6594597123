#include "battle/Lanes.h"

#include "platform/core/Engine.h"

namespace wl {

int LaneOfValue(float value) {
    for (int i = 0; i < 5; ++i)
        if (value == static_cast<float>(kLaneValues[i])) return i + 1;
    return 0;
}

int LaneOfName(const std::string& name) {
    for (int i = 1; i <= 5; ++i)
        if (name == "Shine" + std::to_string(i)) return i;
    return 0;
}

GameObject* LaneObject(int lane) {
    if (lane < 1 || lane > 5) return nullptr;
    return Engine::Current().Find("Shine" + std::to_string(lane));
}

GameObject* LaneMarker(const std::string& containerName, int lane) {
    GameObject* container = Engine::Current().Find(containerName);
    GameObject* markers = container ? container->GetChild(0) : nullptr;
    return markers ? markers->GetChild(lane - 1) : nullptr;
}

}  // namespace wl
