#include "battle/Lanes.h"

#include <cstring>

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

// Sheep ask on every physics step, so the names are compared, never built: the length, the stem
// all five names share and the lane's digit, without a call.
int LaneOfName(const std::string& name) {
    constexpr size_t kStem = 5;  // "Shine"
    static_assert(sizeof("Shine") == kStem + 1);
    if (name.size() != kStem + 1 || std::memcmp(name.data(), kLaneNames[0].data(), kStem) != 0) return 0;
    const int lane = name.back() - '0';
    return lane >= 1 && lane <= 5 ? lane : 0;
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
