#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchMatch.h"
#include "platform/core/Engine.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderSystem.h"

// Drawing a busy match frame (sixty sheep, the HUD, its texts) through the game's renderer,
// against SDL alone drawing the very same shapes with the same textures, one call each: the ratio
// is what the renderer costs beyond the pixels. Both run on SDL's software renderer in an
// offscreen window, so they need no display and measure the same rasteriser.
namespace wl::bench {
namespace {

constexpr int kSheep = 60;

std::unique_ptr<DesktopWindow> OffscreenWindow() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    return DesktopWindow::Open(720, 1280);
}

// What a plain SDL program does for each shape: one call, with the tint set just before.
void Draw(SDL_Renderer* renderer, const PaintedShape& shape) {
    if (!shape.vertices.empty()) {
        SDL_RenderGeometry(renderer, shape.texture, shape.vertices.data(), static_cast<int>(shape.vertices.size()),
                           shape.indices.data(), static_cast<int>(shape.indices.size()));
    } else if (shape.texture) {
        SDL_SetTextureColorMod(shape.texture, shape.tint.r, shape.tint.g, shape.tint.b);
        SDL_SetTextureAlphaMod(shape.texture, shape.tint.a);
        SDL_RenderCopyExF(renderer, shape.texture, nullptr, &shape.to, 0, nullptr, shape.flip);
    } else {
        SDL_SetRenderDrawColor(renderer, shape.tint.r, shape.tint.g, shape.tint.b, shape.tint.a);
        SDL_RenderFillRectF(renderer, &shape.to);
    }
}

void BM_DrawMatchFrame(benchmark::State& state) {
    auto window = OffscreenWindow();
    if (!window) return state.SkipWithError("no offscreen window");
    SDL_Renderer* renderer = window->renderer();
    MatchAt match(kSheep, std::move(window));
    RenderSystem& render = *match.game().render();
    const Engine& engine = match.engine();
    for (auto _ : state) {
        render.Render(engine);
        SDL_RenderFlush(renderer);  // the software renderer draws at the flush
    }
}
BENCHMARK(BM_DrawMatchFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawBareQuads(benchmark::State& state) {
    auto window = OffscreenWindow();
    if (!window) return state.SkipWithError("no offscreen window");
    SDL_Renderer* renderer = window->renderer();
    MatchAt match(kSheep, std::move(window));
    std::vector<PaintedShape> shapes;
    match.game().render()->KeepShapes(&shapes);
    match.game().render()->Render(match.engine());
    match.game().render()->KeepShapes(nullptr);
    SDL_RenderFlush(renderer);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const PaintedShape& shape : shapes) Draw(renderer, shape);
        SDL_RenderFlush(renderer);
    }
    state.counters["shapes"] = static_cast<double>(shapes.size());
}
BENCHMARK(BM_DrawBareQuads)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wl::bench
