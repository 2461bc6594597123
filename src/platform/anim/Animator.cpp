#include "platform/anim/Animator.h"

#include <vector>

namespace wl {

void Animator::SetTrigger(const std::string& name) {
    pending_.insert(name);
    WakeForUpdates();
}

void Animator::ResetTrigger(const std::string& name) { pending_.erase(name); }

void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
    boolsSet_ = true;
    WakeForUpdates();
    if (isActiveAndEnabled()) ApplyBool(name, value);
}

bool Animator::GetBool(const std::string& name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::FiredCount(const std::string& name) const {
    const auto it = fired_.find(name);
    return it == fired_.end() ? 0 : it->second;
}

void Animator::Update() {
    // Without an idle animation the clock is read by nothing, so an animator with no trigger and
    // no bool waiting has nothing to do until one is set.
    if (!idle_ && pending_.empty() && !boolsSet_) return RestFromUpdates();
    ConsumeTriggers();
    ApplyChangedBools();
    idleTime_ += Time::deltaTime();
    if (idle_ && isActiveAndEnabled()) idle_(*this, idleTime_);
}

void Animator::ConsumeTriggers() {
    // A reaction may set, reset or disable; triggers it sets wait for the next frame.
    if (pending_.empty()) return;
    const std::vector<std::string> due(pending_.begin(), pending_.end());
    for (const std::string& name : due) {
        if (!isActiveAndEnabled()) return;
        if (pending_.erase(name) == 0) continue;
        ++fired_[name];
        if (const auto it = triggerReactions_.find(name); it != triggerReactions_.end()) {
            const TriggerReaction reaction = it->second;  // the reaction may replace itself
            reaction(*this);
        }
    }
}

void Animator::ApplyChangedBools() {
    // Reactions may set bools: map insertion keeps this walk valid, and what they set is looked
    // at again next frame.
    if (!boolsSet_) return;
    boolsSet_ = false;
    for (const auto& [name, value] : bools_) {
        const auto applied = applied_.find(name);
        if (applied == applied_.end() || applied->second != value) ApplyBool(name, value);
    }
}

void Animator::ApplyBool(const std::string& name, bool value) {
    applied_[name] = value;
    if (const auto it = boolReactions_.find(name); it != boolReactions_.end()) {
        const BoolReaction reaction = it->second;
        reaction(*this, value);
    }
}

void ParticleEffect::Play() {
    elapsed_ = 0;
    playing_ = true;
    ++playCount_;
    WakeForUpdates();
}

void ParticleEffect::Update() {
    if (!playing_) return RestFromUpdates();
    elapsed_ += Time::deltaTime();
    // Summing frame times in float falls a hair short of the duration; do not draw one extra frame.
    if (elapsed_ >= duration - 1e-5f) playing_ = false;
}

}  // namespace wl
