#include "platform/anim/Tween.h"

#include <algorithm>

namespace wl {

namespace {
// Frame times summed in float fall a hair short of a whole duration; without this slack a
// half-second tween at 60 frames per second would finish one frame late.
constexpr float kSlack = 1e-5f;
}  // namespace

Tween* Tween::OnComplete(std::function<void()> action) {
    if (finished_) {
        if (action) action();
        return this;
    }
    onComplete_ = std::move(action);
    return this;
}

void TweenSystem::LateFrame(float dt) {
    const Engine& engine = Engine::Current();
    const float unscaledDt = engine.time().unscaledDeltaTime;
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];  // the object stays put even if a callback grows the list
        if (tween.isActive() && !engine.IsHeld(tween.target_.get())) Advance(tween, tween.unscaled_ ? unscaledDt : dt);
    }
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return !t->isActive(); });
}

Tween* TweenSystem::Add(GameObject* target, float duration, std::function<void()> capture,
                        std::function<void(float)> apply) {
    auto tween = std::make_unique<Tween>();
    tween->target_ = target;
    tween->bound_ = target != nullptr;
    tween->duration_ = duration;
    tween->capture_ = std::move(capture);
    tween->apply_ = std::move(apply);
    tweens_.push_back(std::move(tween));
    return tweens_.back().get();
}

void TweenSystem::KillAll(const GameObject* target) {
    if (!target) return;
    for (auto& tween : tweens_)
        if (tween->target_ == target) tween->Kill();
}

int TweenSystem::activeCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const std::unique_ptr<Tween>& t) { return t->isActive(); }));
}

Tween* TweenSystem::Run(GameObject* target, float duration, std::function<void()> capture,
                        std::function<void(float)> apply) {
    TweenSystem* system = Engine::HasCurrent() ? Engine::Current().GetSystem<TweenSystem>() : nullptr;
    if (system) return system->Add(target, duration, std::move(capture), std::move(apply));
    if (capture) capture();
    if (apply) apply(1);
    return Finished();
}

Tween* TweenSystem::Finished() {
    static Tween finished;
    finished.finished_ = true;
    return &finished;
}

void TweenSystem::Advance(Tween& tween, float dt) {
    if (tween.bound_ && !tween.target_) {  // its object is gone: drop it without a word
        tween.killed_ = true;
        return;
    }
    tween.elapsed_ += dt;
    if (tween.elapsed_ < tween.delay_ - kSlack) return;
    if (!tween.started_) {
        tween.started_ = true;
        if (tween.capture_) tween.capture_();
    }
    if (tween.duration_ <= kSlack) {  // too short to see, and an endless loop of it would spin below
        Finish(tween);
        return;
    }
    const int loops = tween.loops_ < 0 ? -1 : std::max(tween.loops_, 1);
    // A long frame may cover several cycles.
    while (tween.elapsed_ - tween.delay_ >= tween.duration_ - kSlack) {
        ++tween.loopsDone_;
        if (loops > 0 && tween.loopsDone_ >= loops) {
            Finish(tween);
            return;
        }
        tween.elapsed_ -= tween.duration_;
    }
    if (tween.apply_) tween.apply_(Progress(tween, (tween.elapsed_ - tween.delay_) / tween.duration_));
}

void TweenSystem::Finish(Tween& tween) {
    // The last cycle of an even yoyo runs backwards and so ends where the tween began.
    const int lastCycle = std::max(tween.loops_, 1) - 1;
    tween.loopsDone_ = lastCycle;
    if (tween.apply_) tween.apply_(Progress(tween, 1));
    tween.finished_ = true;
    if (tween.onComplete_) {
        const auto action = std::move(tween.onComplete_);
        action();
    }
}

float TweenSystem::Progress(const Tween& tween, float cycleFraction) {
    const bool backwards = tween.yoyo_ && tween.loopsDone_ % 2 == 1;
    return ApplyEase(tween.ease_, backwards ? 1 - cycleFraction : cycleFraction);
}

}  // namespace wl
