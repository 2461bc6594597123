#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "BenchMatch.h"
#include "platform/core/Engine.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderSystem.h"

// Drawing a busy match frame (sixty sheep, the HUD, its texts) through the game's renderer,
// against SDL alone drawing the very same shapes with the same textures, one call each, after the
// same clear, canvas fill and clip: the ratio is what the renderer costs beyond the pixels. Both
// run on SDL's software renderer in an offscreen window, so they need no display and measure the
// same rasteriser, and they are measured in turns so the machine's other load weighs on both alike.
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

// The frame as SDL alone draws it: what the renderer does around the shapes (the letterbox bars'
// clear, the canvas fill, the clip to the canvas), then each shape with one call.
void DrawBare(SDL_Renderer* renderer, const SDL_Rect& canvas, const std::vector<PaintedShape>& shapes) {
    SDL_SetRenderDrawColor(renderer, 14, 14, 18, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer, &canvas);
    SDL_RenderSetClipRect(renderer, &canvas);
    for (const PaintedShape& shape : shapes) Draw(renderer, shape);
    SDL_RenderSetClipRect(renderer, nullptr);
}

SDL_Rect CanvasPixels(const DesktopWindow& window) {
    const Rect area = window.letterbox().area();
    return {static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
            static_cast<int>(std::lround(area.width)), static_cast<int>(std::lround(area.height))};
}

// Batches of the game's frame and of the bare frame in turns; the ratio is the median of the
// batches' ratios, the time each iteration's game frame.
void BM_DrawAgainstBare(benchmark::State& state) {
    auto window = OffscreenWindow();
    if (!window) return state.SkipWithError("no offscreen window");
    SDL_Renderer* renderer = window->renderer();
    const SDL_Rect canvas = CanvasPixels(*window);
    MatchAt match(kSheep, std::move(window));
    RenderSystem& render = *match.game().render();
    const Engine& engine = match.engine();
    std::vector<PaintedShape> shapes;
    render.KeepShapes(&shapes);
    render.Render(engine);
    render.KeepShapes(nullptr);
    SDL_RenderFlush(renderer);
    constexpr int kBatch = 10;
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            render.Render(engine);
            SDL_RenderFlush(renderer);  // the software renderer draws at the flush
        }
        const auto gameDone = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            DrawBare(renderer, canvas, shapes);
            SDL_RenderFlush(renderer);
        }
        const auto bareDone = Clock::now();
        const double game = std::chrono::duration<double>(gameDone - start).count();
        const double bare = std::chrono::duration<double>(bareDone - gameDone).count();
        state.SetIterationTime(game / kBatch);
        ratios.push_back(game / bare);
    }
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(ratios.size() / 2), ratios.end());
    state.counters["shapes"] = static_cast<double>(shapes.size());
    state.counters["ratio"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_DrawAgainstBare)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wl::bench
