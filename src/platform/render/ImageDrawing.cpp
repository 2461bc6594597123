/*
 * Draws an image as textured or plain-coloured quads and fans. DrawImage settles the rectangle,
 * the transform and the faded colour, then hands the same shape to DrawShape for the outline's
 * copies and last for the image itself. DrawShape picks sliced, radial or straight drawing. Radial
 * and straight fills are worked out in a unit square with y up, then mapped onto both the
 * rectangle and the texture.
 */
#include "platform/render/GraphicDrawing.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImageGeometry.h"

namespace wl {

namespace {

Vector2 InRect(Rect r, Vector2 unit) { return {r.x + unit.x * r.width, r.y + unit.y * r.height}; }

void DrawRadial(Painter& painter, const Affine2D& m, Rect local, SDL_Texture* texture, const Image& image,
                Color color) {
    // The fan's points are shares of the rectangle, so each gives both a position and a texture
    // coordinate, with v flipped.
    const std::vector<Vector2> fan =
        ImageGeometry::RadialFillFan(image.fillOrigin, image.fillClockwise, image.fillAmount);
    std::vector<Vector2> points, uvs;
    for (const Vector2 unit : fan) {
        points.push_back(InRect(local, unit));
        uvs.push_back({unit.x, 1 - unit.y});
    }
    painter.Fan(m, points, texture, uvs, color);
}

void DrawSliced(Painter& painter, const Affine2D& m, Rect local, SDL_Texture* texture, const Image& image,
                Color color) {
    // The border as a share of the sprite's size: 16 on a sprite 64 wide gives 0.25.
    const Vector2 borderUv{image.sliceBorder / static_cast<float>(image.sprite->width),
                           image.sliceBorder / static_cast<float>(image.sprite->height)};
    for (const auto& part : ImageGeometry::SlicedParts(local, image.sliceBorder, borderUv))
        painter.Quad(m, part.shown, texture, part.uv, color);
}

// The whole picture, or the filled part of it: the same share of the rectangle and the texture.
void DrawShape(Painter& painter, const Affine2D& m, Rect local, SDL_Texture* texture, const Image& image, Color color) {
    // A texture is there only when the image has a sprite, so this test also guards DrawSliced's
    // reads of the sprite's size.
    if (image.type == Image::Type::Sliced && texture && image.sliceBorder > 0) {
        DrawSliced(painter, m, local, texture, image, color);
        return;
    }
    const bool filled = image.type == Image::Type::Filled;
    if (filled && image.fillMethod == FillMethod::Radial360) {
        DrawRadial(painter, m, local, texture, image, color);
        return;
    }
    const Rect part =
        filled ? ImageGeometry::LinearFill(image.fillMethod, image.fillOrigin, image.fillAmount) : Rect{0, 0, 1, 1};
    const Vector2 corner = InRect(local, part.min());
    const Rect shown{corner.x, corner.y, part.width * local.width, part.height * local.height};
    // The texture's v runs down while the part's y runs up: a bottom quarter (y 0, height 0.25)
    // starts at v 0.75.
    painter.Quad(m, shown, texture, {part.x, 1 - part.y - part.height, part.width, part.height}, color);
}

}  // namespace

void DrawImage(DrawContext& ctx, const GameObject& object, const Image& image, float alpha) {
    SDL_Texture* texture = image.sprite ? ctx.sprites.Get(image.sprite) : nullptr;
    Rect local = object.LocalRect();
    if (image.preserveAspect && texture)
        local = ImageGeometry::PreserveAspect(
            local, object.rectTransform().pivot,
            static_cast<float>(image.sprite->width) / static_cast<float>(image.sprite->height));
    const Affine2D m = object.LocalToWorld();
    Color color = image.color;
    color.a *= alpha;
    const OutlineCopies outline = OutlineOf(object, m, color.a);
    // The copies go first so that the image covers them.
    for (const Affine2D& copy : outline.transforms) DrawShape(ctx.painter, copy, local, texture, image, outline.color);
    DrawShape(ctx.painter, m, local, texture, image, color);
}

}  // namespace wl
