/*
 * Builds the callbacks that move, scale and recolour match objects. The factories only capture
 * settings; the visible work happens later, when an animator calls the result. Targets are held as
 * Ref and checked at each use, since an object may be gone by then.
 */
#include "scenes/MatchReactions.h"

#include <cmath>

#include "platform/anim/Tween.h"
#include "platform/ui/Graphic.h"

namespace wl::reactions {

namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

Reaction Flash(Graphic& flash, float peakAlpha, float seconds) {
    return [graphic = Ref<Graphic>(&flash), peakAlpha, seconds](Animator&) {
        if (!graphic) return;
        graphic->color.a = peakAlpha;
        Tweens::Fade(graphic.get(), 0, seconds)->SetEase(Ease::InQuad);
    };
}

Reaction Pop(GameObject& target, float amount) {
    // Read when the reaction is built, not when it runs, so a trigger during a swell can't take
    // the swollen size as rest. Build it while the target has its normal scale.
    const Vector3 rest = target.rectTransform().localScale;
    return [object = Ref<GameObject>(&target), rest, amount](Animator&) {
        if (!object) return;
        Tweens::Custom(object.get(), 0.35f, [object, rest, amount](float p) {
            // The half sine is 0 at both ends: with amount 0.2 the scale is 1.2 times rest at p =
            // 0.5 and back at rest at p = 1.
            if (object) object->rectTransform().localScale = rest * (1 + amount * std::sin(p * kPi));
        })->SetEase(Ease::Linear);
    };
}

Reaction Shake(GameObject& target) {
    const Vector2 rest = target.rectTransform().anchoredPosition;
    return [object = Ref<GameObject>(&target), rest](Animator&) {
        if (!object) return;
        // Three full swings, damped by 1 - p: about 6.4 units at p = 1/12, and 0 at the end, so
        // the target stops at rest.
        Tweens::Custom(object.get(), 0.4f, [object, rest](float p) {
            if (object)
                object->rectTransform().anchoredPosition = {rest.x + 7 * std::sin(p * 6 * kPi) * (1 - p), rest.y};
        })->SetEase(Ease::Linear);
    };
}

Reaction Tint(Graphic& graphic, Color tint) {
    return [target = Ref<Graphic>(&graphic), tint](Animator&) {
        if (target) target->color = {tint.r, tint.g, tint.b, target->color.a};
    };
}

Reaction SlideTo(Vector2 to, float seconds) {
    return [to, seconds](Animator& self) {
        // Stops tweens already running on the object, so an earlier slide can't compete for its
        // position.
        Tweens::Kill(self.gameObject());
        Tweens::AnchorPos(self.gameObject(), to, seconds)->SetEase(Ease::OutBack);
    };
}

Reaction Both(Reaction first, Reaction second) {
    return [first = std::move(first), second = std::move(second)](Animator& self) {
        first(self);
        second(self);
    };
}

void Pulse(Animator& animator, Graphic& graphic, float low, float high, float period) {
    animator.SetIdle([target = Ref<Graphic>(&graphic), low, high, period](Animator&, float t) {
        // Maps the sine to 0..1: with low 0.4 and high 1, opacity starts at 0.7 and peaks a
        // quarter period later. The period must not be 0.
        if (target) target->color.a = low + (high - low) * (0.5f + 0.5f * std::sin(t * 2 * kPi / period));
    });
}

void Breathe(Animator& animator, GameObject& target, float amount, float period) {
    animator.SetIdle([object = Ref<GameObject>(&target), amount, period](Animator&, float t) {
        if (!object) return;
        // Swings around scale 1, not the target's own scale, which is overwritten.
        const float s = 1 + amount * std::sin(t * 2 * kPi / period);
        object->rectTransform().localScale = {s, s, 1};
    });
}

}  // namespace wl::reactions
