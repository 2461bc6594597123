/*
 * Keeps the frame clock and answers reads of it. Advance turns one frame's real seconds into
 * scaled, unscaled and smoothed steps, and the free functions read or rescale the clock that the
 * current engine holds.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace wl {

void TimeState::Advance(float frameSeconds) {
    // A 0.5 s frame counts as 1/3 s and a negative one as 0; at time scale 0.5 the former moves
    // game time by about 0.167 s.
    unscaledDeltaTime = std::min(std::max(frameSeconds, 0.f), kMaxDeltaTime);
    deltaTime = unscaledDeltaTime * timeScale;
    // Smoothed like a short moving average, so a single hitch barely shows.
    smoothDeltaTime = frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
    time += deltaTime;
    // Real time takes the whole frame, uncapped: a 2 s stall adds 2 s here.
    realtimeSinceStartup += std::max(frameSeconds, 0.f);
    ++frameCount;
}

namespace Time {
float deltaTime() { return Engine::Current().time().deltaTime; }
float unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float smoothDeltaTime() { return Engine::Current().time().smoothDeltaTime; }
float time() { return static_cast<float>(Engine::Current().time().time); }
float realtimeSinceStartup() { return static_cast<float>(Engine::Current().time().realtimeSinceStartup); }
float timeScale() { return Engine::Current().time().timeScale; }
// A negative scale becomes 0, so game time can stop but not run backwards. The deltaTime already
// computed stays as it is until the next Advance.
void SetTimeScale(float scale) { Engine::Current().time().timeScale = std::max(scale, 0.f); }
float fixedDeltaTime() { return TimeState::kFixedDeltaTime; }
long frameCount() { return Engine::Current().time().frameCount; }
}  // namespace Time

}  // namespace wl
