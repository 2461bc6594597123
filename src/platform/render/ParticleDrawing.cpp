/*
 * Draws a burst without keeping state per spark: place, size and fade are worked out on each call
 * from the spark's index and the elapsed time.
 */
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/render/GraphicDrawing.h"
#include "platform/render/Shapes.h"

namespace wl {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kSparkRadius = 7;  // canvas units at the start of the burst
constexpr int kDiscSegments = 10;

// A fixed scatter per spark index, so every burst looks the same (replays, screenshots).
float Scatter(int index, int salt) {
    // Unsigned products wrap by definition, so large indices are fine; 16 bits of the mix become a
    // value from 0 to 1, both included.
    const unsigned h = (static_cast<unsigned>(index) * 2654435761u) ^ (static_cast<unsigned>(salt) * 40503u);
    return static_cast<float>((h >> 8) & 0xffff) / 65535.f;
}

}  // namespace

void DrawParticles(DrawContext& ctx, const GameObject& object, const ParticleEffect& effect, float alpha) {
    if (!effect.isPlaying() || effect.particleCount <= 0) return;
    // Without a duration t is 1, which makes the alpha below 0, so nothing shows.
    const float t = effect.duration > 0 ? Mathf::Clamp01(effect.elapsed() / effect.duration) : 1;
    const float travel = 1 - (1 - t) * (1 - t);  // fast out, slowing down
    Color color = effect.color;
    color.a *= alpha * (1 - t);
    SDL_Texture* texture = effect.sprite ? ctx.sprites.Get(effect.sprite) : nullptr;
    const Affine2D m = object.LocalToWorld();
    const Vector2 centre = object.LocalRect().center();
    const float radius = kSparkRadius * (1 - 0.5f * t);
    for (int i = 0; i < effect.particleCount; ++i) {
        // A spark shifts by at most 0.4 of a slot, so sparks keep their order: with 10 of them a
        // slot is 36 degrees and the shift up to 14.4.
        const float angle =
            2 * kPi * (static_cast<float>(i) + 0.4f * Scatter(i, 1)) / static_cast<float>(effect.particleCount);
        const float reach = effect.spread * travel * (0.6f + 0.4f * Scatter(i, 2));
        const Vector2 at = centre + Vector2{std::cos(angle), std::sin(angle)} * reach;
        if (texture)
            ctx.painter.Quad(m, {at.x - 2 * radius, at.y - 2 * radius, 4 * radius, 4 * radius}, texture, {0, 0, 1, 1},
                             color);
        else
            ctx.painter.Fan(m, Shapes::Disc(at, radius, kDiscSegments), nullptr, {}, color);
    }
}

}  // namespace wl
