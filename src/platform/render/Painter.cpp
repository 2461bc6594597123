#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Debug.h"

namespace wl {

namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.f + 0.5f); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// SDL refuses the whole call for a texture coordinate a rounding error outside 0 … 1.
SDL_FPoint TexturePoint(SDL_Texture* texture, Vector2 uv) {
    return texture ? SDL_FPoint{Mathf::Clamp01(uv.x), Mathf::Clamp01(uv.y)} : SDL_FPoint{0, 0};
}

}  // namespace

int Painter::Begin(SDL_Texture* texture, size_t count) {
    if (texture != batchTexture_) {
        Flush();
        batchTexture_ = texture;
    }
    const int first = static_cast<int>(vertices_.size());
    vertices_.reserve(vertices_.size() + count);
    return first;
}

void Painter::Fan(const Affine2D& toCanvas, const std::vector<Vector2>& points, SDL_Texture* texture,
                  const std::vector<Vector2>& uvs, Color color) {
    const SDL_Color tint = ToSdl(color);
    if (points.size() < 3 || tint.a == 0) return;
    const int first = Begin(texture, points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2 at = box_.CanvasToWindow(toCanvas.Apply(points[i]));
        vertices_.push_back({{at.x, at.y}, tint, TexturePoint(texture, texture ? uvs[i] : Vector2{})});
    }
    const int count = static_cast<int>(points.size());
    for (int i = 1; i + 1 < count; ++i) indices_.insert(indices_.end(), {first, first + i, first + i + 1});
    Keep(first);
}

void Painter::Quad(const Affine2D& toCanvas, Rect local, SDL_Texture* texture, Rect uv, Color color) {
    const SDL_Color tint = ToSdl(color);
    if (tint.a == 0) return;
    // Most quads are upright pictures shown whole: SDL copies those with its blitters, far faster
    // than a software rasteriser fills two triangles, and a GPU does not mind either way.
    const bool wholeTexture = uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1;
    if (toCanvas.b == 0 && toCanvas.c == 0 && (wholeTexture || !texture)) {
        Copy(toCanvas, local, texture, tint);
        return;
    }
    // Local y runs up, texture v runs down: the bottom edge shows the texture's lower rows.
    const Vector2 corners[4] = {
        local.min(), {local.x + local.width, local.y}, local.max(), {local.x, local.y + local.height}};
    const Vector2 uvs[4] = {
        {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}, {uv.x, uv.y}};
    const int first = Begin(texture, 4);
    for (int i = 0; i < 4; ++i) {
        const Vector2 at = box_.CanvasToWindow(toCanvas.Apply(corners[i]));
        vertices_.push_back({{at.x, at.y}, tint, TexturePoint(texture, uvs[i])});
    }
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    Keep(first);
}

void Painter::Copy(const Affine2D& toCanvas, Rect local, SDL_Texture* texture, SDL_Color tint) {
    Flush();  // what was gathered lies underneath
    const Vector2 a = box_.CanvasToWindow(toCanvas.Apply(local.min()));
    const Vector2 b = box_.CanvasToWindow(toCanvas.Apply(local.max()));
    const SDL_FRect to{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    if (to.w <= 0 || to.h <= 0) return;
    // A negative scale mirrors the picture (window y runs down, canvas y up: b.y < a.y is upright).
    const auto flip =
        static_cast<SDL_RendererFlip>((b.x < a.x ? SDL_FLIP_HORIZONTAL : 0) | (b.y > a.y ? SDL_FLIP_VERTICAL : 0));
    if (kept_) kept_->push_back({texture, {}, {}, to, tint, flip});
    if (!texture) {
        SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRectF(renderer_, &to);
        return;
    }
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const int failed = flip ? SDL_RenderCopyExF(renderer_, texture, nullptr, &to, 0, nullptr, flip)
                            : SDL_RenderCopyF(renderer_, texture, nullptr, &to);
    ReportFailure(failed);
}

void Painter::Keep(int first) {
    if (!kept_) return;
    PaintedShape shape{batchTexture_, {vertices_.begin() + first, vertices_.end()}, {}, {}, {}, SDL_FLIP_NONE};
    const size_t ownIndices = (shape.vertices.size() - 2) * 3;
    for (auto i = indices_.end() - static_cast<long>(ownIndices); i != indices_.end(); ++i)
        shape.indices.push_back(*i - first);
    kept_->push_back(std::move(shape));
}

void Painter::Flush() {
    if (indices_.empty()) return;
    ReportFailure(SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                                     indices_.data(), static_cast<int>(indices_.size())));
    vertices_.clear();
    indices_.clear();
}

void Painter::ReportFailure(int failed) {
    if (failed && !reportedFailure_) {
        reportedFailure_ = true;  // once: a broken shape would otherwise flood the log every frame
        Debug::LogError(std::string("drawing failed: ") + SDL_GetError());
    }
}

void Painter::SetClipRect(const SDL_Rect* windowRect) {
    Flush();
    SDL_RenderSetClipRect(renderer_, windowRect);
}

}  // namespace wl
