#pragma once

namespace wl {

/// The clock of the frame loop. Game time follows the time scale; real time does not.
struct TimeState {
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;  // a long stall counts as a third of a second
    static constexpr float kFixedDeltaTime = 0.02f;      // one physics step
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    double time = 0;  // game time since start
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    long frameCount = 0;

    /// Advances the clock by one frame of `frameSeconds` (real, unscaled).
    void Advance(float frameSeconds);
};

/// Unity-flavoured reads of the current engine's clock.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float smoothDeltaTime();
float time();
float realtimeSinceStartup();
float timeScale();
void SetTimeScale(float scale);
float fixedDeltaTime();
long frameCount();
}  // namespace Time

}  // namespace wl
