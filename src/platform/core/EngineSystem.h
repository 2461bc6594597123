#pragma once

namespace wl {

class GameObject;

/// A facility driven by the frame loop (physics, input, tweens, audio, drawing, storage).
/// The engine calls each hook at its fixed place in the frame; see Engine::Tick.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// After every component's FixedUpdate: advance the simulation by `dt` and report contacts.
    virtual void FixedStep(float /*dt*/) {}
    /// Once per frame, before Update: take the input of this frame.
    virtual void SampleInput() {}
    /// After delayed calls and routines: tweens and other per-frame animation.
    virtual void LateFrame(float /*dt*/) {}
    /// Draw the scene tree (only the windowed build draws).
    virtual void Draw() {}
    /// After deferred destruction: e.g. write stored preferences.
    virtual void EndOfFrame() {}
    /// An object is about to be deleted (its subtree goes with it).
    virtual void ObjectDestroyed(GameObject* /*object*/) {}
};

}  // namespace wl
