#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Sprite.h"

namespace wl {

/// A stand-in for an animation state machine: named triggers and bools that the scene builder
/// turns into visible reactions (a slide, a flash, a pulse). A disabled animator reacts to nothing
/// and runs no idle animation, but remembers triggers set meanwhile (like a paused state machine).
class Animator final : public Component {
    WL_COMPONENT(Animator)
public:
    using TriggerReaction = std::function<void(Animator&)>;
    using BoolReaction = std::function<void(Animator&, bool)>;
    /// Runs every frame while enabled; `t` is the seconds since the animator was (re)enabled.
    using IdleAnimation = std::function<void(Animator&, float t)>;

    /// Leaves the trigger pending; the next Update while enabled consumes it and runs its reaction.
    void SetTrigger(const std::string& name);
    /// Drops a pending trigger before it fires.
    void ResetTrigger(const std::string& name);
    /// Stores the value; an enabled animator runs the bool's reaction at once.
    void SetBool(const std::string& name, bool value);
    /// False when never set.
    bool GetBool(const std::string& name) const;
    /// A trigger that has been set and not yet consumed or reset.
    bool IsTriggerPending(const std::string& name) const { return pending_.count(name) > 0; }
    /// How many times a trigger has been consumed (its reaction ran) since creation.
    int FiredCount(const std::string& name) const;

    /// Scene builders attach reactions.
    void OnTrigger(const std::string& name, TriggerReaction reaction) { triggerReactions_[name] = std::move(reaction); }
    void OnBool(const std::string& name, BoolReaction reaction) { boolReactions_[name] = std::move(reaction); }
    /// Set before the animator's first frame (its clock does not run while it rests without one).
    void SetIdle(IdleAnimation idle) {
        idle_ = std::move(idle);
        WakeForUpdates();
    }

    void OnEnable() override { idleTime_ = 0; }
    void Update() override;

private:
    void ConsumeTriggers();
    /// Bools set while disabled reach their reaction on the first Update after enabling.
    void ApplyChangedBools();
    void ApplyBool(const std::string& name, bool value);

    std::set<std::string> pending_;
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> applied_;  // the value each bool reaction last saw
    bool boolsSet_ = false;                // a bool was set since the last look for changed ones
    std::map<std::string, int> fired_;
    std::map<std::string, TriggerReaction> triggerReactions_;
    std::map<std::string, BoolReaction> boolReactions_;
    IdleAnimation idle_;
    float idleTime_ = 0;
};

/// A short burst of sparks drawn around the object; headless it only counts its plays.
class ParticleEffect : public Component {
    WL_COMPONENT(ParticleEffect)
public:
    Color color{1, 0.85f, 0.3f, 1};
    float duration = 0.6f;
    int particleCount = 10;
    float spread = 60;  // canvas units the sparks fly out
    SpriteRef sprite;

    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    /// Seconds since the last Play (for drawing).
    float elapsed() const { return elapsed_; }
    int playCount() const { return playCount_; }
    void Update() override;

private:
    bool playing_ = false;
    float elapsed_ = 0;
    int playCount_ = 0;
};

}  // namespace wl
