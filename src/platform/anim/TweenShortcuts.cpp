#include "platform/anim/Tween.h"
#include "platform/core/Debug.h"
#include "platform/ui/Graphic.h"

namespace wl {

namespace {

// The a·(1−p) + b·p form lands exactly on `to` at p = 1 and does not clamp, so OutBack overshoots.
template <class V>
V Blend(V from, V to, float p) {
    return from * (1 - p) + to * p;
}

/// Tweens one field of `owner` (or of a component on it) from its value at the start to `to`,
/// or by `to` when relative.
template <class V>
Tween* Between(GameObject* owner, V* field, V to, float duration, bool relative = false) {
    auto from = std::make_shared<V>();
    auto end = std::make_shared<V>(to);
    return TweenSystem::Run(
        owner, duration,
        [=] {
            *from = *field;
            if (relative) *end = *from + to;
        },
        [=](float p) { *field = Blend(*from, *end, p); });
}

/// A shortcut given nothing to move: say so and hand back the finished stand-in.
Tween* Rejected(const char* shortcut) {
    Debug::LogError(std::string("Tweens::") + shortcut + ": no target");
    return TweenSystem::Finished();
}

}  // namespace

namespace Tweens {

Tween* AnchorPos(GameObject* target, Vector2 to, float duration) {
    if (!target) return Rejected("AnchorPos");
    return Between(target, &target->rectTransform().anchoredPosition, to, duration);
}

Tween* LocalMoveY(GameObject* target, float toY, float duration) {
    if (!target) return Rejected("LocalMoveY");
    return Between(target, &target->rectTransform().anchoredPosition.y, toY, duration);
}

Tween* Scale(GameObject* target, Vector3 to, float duration) {
    if (!target) return Rejected("Scale");
    return Between(target, &target->rectTransform().localScale, to, duration);
}

Tween* Fade(CanvasGroup* group, float to, float duration) {
    if (!group) return Rejected("Fade");
    return Between(group->gameObject(), &group->alpha, to, duration);
}

Tween* Fade(Graphic* graphic, float to, float duration) {
    if (!graphic) return Rejected("Fade");
    return Between(graphic->gameObject(), &graphic->color.a, to, duration);
}

Tween* Rotate(GameObject* target, float degreesZ, float duration) {
    if (!target) return Rejected("Rotate");
    return Between(target, &target->rectTransform().localEulerAngles.z, degreesZ, duration, true);
}

Tween* Custom(GameObject* target, float duration, std::function<void(float)> apply) {
    return TweenSystem::Run(target, duration, nullptr, std::move(apply));
}

void Kill(GameObject* target) {
    if (!Engine::HasCurrent()) return;
    if (TweenSystem* system = Engine::Current().GetSystem<TweenSystem>()) system->KillAll(target);
}

}  // namespace Tweens

}  // namespace wl
