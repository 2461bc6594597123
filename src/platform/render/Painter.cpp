#include "platform/render/Painter.h"

#include <string>

#include "platform/core/Debug.h"

namespace wl {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.f + 0.5f); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

}  // namespace

void Painter::Fan(const Affine2D& toCanvas, const std::vector<Vector2>& points, SDL_Texture* texture,
                  const std::vector<Vector2>& uvs, Color color) {
    const SDL_Color tint = ToSdl(color);
    if (points.size() < 3 || tint.a == 0) return;
    vertices_.clear();
    indices_.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2 at = box_.CanvasToWindow(toCanvas.Apply(points[i]));
        // SDL refuses the whole call for a coordinate a rounding error outside 0 … 1.
        const Vector2 uv = texture ? Vector2{Mathf::Clamp01(uvs[i].x), Mathf::Clamp01(uvs[i].y)} : Vector2{};
        vertices_.push_back({{at.x, at.y}, tint, {uv.x, uv.y}});
    }
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    const int failed = SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                                          indices_.data(), static_cast<int>(indices_.size()));
    if (failed && !reportedFailure_) {
        reportedFailure_ = true;  // once: a broken shape would otherwise flood the log every frame
        Debug::LogError(std::string("drawing failed: ") + SDL_GetError());
    }
}

void Painter::Quad(const Affine2D& toCanvas, Rect local, SDL_Texture* texture, Rect uv, Color color) {
    // Local y runs up, texture v runs down: the bottom edge shows the texture's lower rows.
    const std::vector<Vector2> corners{
        local.min(), {local.x + local.width, local.y}, local.max(), {local.x, local.y + local.height}};
    const std::vector<Vector2> uvs{
        {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}, {uv.x, uv.y}};
    Fan(toCanvas, corners, texture, uvs, color);
}

}  // namespace wl
