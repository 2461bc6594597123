#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/Easing.h"
#include "platform/core/Engine.h"

namespace wl {

class CanvasGroup;
class Graphic;

/// One running tween. Owned by the TweenSystem; the handle stays valid until it completes or is
/// killed (its object being destroyed kills it). Configure it right after creating it; to touch
/// it later, keep a Ref<Tween>, which reads as absent once the tween is gone.
class Tween : public Trackable {
public:
    Tween* SetEase(Ease ease) {
        ease_ = ease;
        return this;
    }
    /// Seconds before the tween starts; the start value is read when the delay is over.
    Tween* SetDelay(float seconds) {
        delay_ = seconds;
        return this;
    }
    /// -1 loops forever; `yoyo` plays back and forth.
    Tween* SetLoops(int loops, bool yoyo = false) {
        loops_ = loops;
        yoyo_ = yoyo;
        return this;
    }
    /// Runs once the tween has finished (not when killed). On a tween that has already finished
    /// (the stand-in returned when there is no TweenSystem) it runs at once.
    Tween* OnComplete(std::function<void()> action);
    /// Ignores the time scale (for pause menus).
    Tween* SetUpdate(bool unscaled) {
        unscaled_ = unscaled;
        return this;
    }
    void Kill() { killed_ = true; }
    bool isActive() const { return !killed_ && !finished_; }

private:
    friend class TweenSystem;
    Ref<GameObject> target_;
    bool bound_ = false;                // made with a target: dropped once the target is gone
    std::function<void(float)> apply_;  // eased progress 0 … 1
    std::function<void()> capture_;     // reads the start value when the tween starts
    float duration_ = 0;
    float delay_ = 0;
    float elapsed_ = 0;  // since creation, delay included, less the cycles already done
    int loops_ = 1;
    int loopsDone_ = 0;
    bool yoyo_ = false;
    bool unscaled_ = false;
    bool started_ = false;
    bool killed_ = false;
    bool finished_ = false;
    Ease ease_ = Ease::OutQuad;
    std::function<void()> onComplete_;
};

/// Drives every tween once per frame, after routines.
class TweenSystem : public EngineSystem {
public:
    /// Advances the tweens that existed when the pass began; tweens added meanwhile start next frame.
    void LateFrame(float dt) override;
    /// A tween on `target` (null: a free tween that only ends by finishing or being killed).
    Tween* Add(GameObject* target, float duration, std::function<void()> capture, std::function<void(float)> apply);
    /// Kills every tween on `target`.
    void KillAll(const GameObject* target);
    /// Tweens still running (killed and finished ones no longer count).
    int activeCount() const;

    /// Adds the tween to the current engine's TweenSystem. Without one, the end value is applied
    /// at once and a shared, already finished tween is returned: its setters change nothing that
    /// matters and its OnComplete runs at once, so game code never needs a null check.
    static Tween* Run(GameObject* target, float duration, std::function<void()> capture,
                      std::function<void(float)> apply);
    /// The shared stand-in for a tween that has already finished.
    static Tween* Finished();

private:
    static void Advance(Tween& tween, float dt);
    static void Finish(Tween& tween);
    static float Progress(const Tween& tween, float cycleFraction);

    std::vector<std::unique_ptr<Tween>> tweens_;
};

/// Tween shortcuts in the shape game code expects. A null target is logged as an error and gets
/// the finished stand-in (see TweenSystem::Run); only Custom accepts a null target.
namespace Tweens {
Tween* AnchorPos(GameObject* target, Vector2 to, float duration);
Tween* LocalMoveY(GameObject* target, float toY, float duration);
Tween* Scale(GameObject* target, Vector3 to, float duration);
/// Fades a fadeable group's alpha.
Tween* Fade(CanvasGroup* group, float to, float duration);
/// Fades a graphic's colour alpha.
Tween* Fade(Graphic* graphic, float to, float duration);
/// Turns about z by `degreesZ` (relative to the angle when the tween starts).
Tween* Rotate(GameObject* target, float degreesZ, float duration);
/// A free-form tween: `apply` gets the eased progress 0 … 1.
Tween* Custom(GameObject* target, float duration, std::function<void(float)> apply);
void Kill(GameObject* target);
}  // namespace Tweens

}  // namespace wl
