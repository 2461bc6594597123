#pragma once
#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Painter.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/TextTextures.h"

namespace wl {

class Image;
class Text;
class ParticleEffect;
class InputField;
class ClipStack;

/// What the component drawers share for one frame.
struct DrawContext {
    Painter& painter;
    SpriteTextures& sprites;
    TextTextures& texts;
    ClipStack* clips = nullptr;  // the masks' clipping areas; none: nothing is clipped
    /// The focused input field's box in output pixels, once it is drawn this frame (the system's
    /// input method puts its candidate list beside it).
    std::optional<Rect> typingBox = std::nullopt;
};

/// The copies an enabled Outline on the object draws behind its graphic: four, at (±x, ±y) of
/// its effect distance, in the effect colour faded with the graphic. None without an outline.
struct OutlineCopies {
    std::vector<Affine2D> transforms;
    Color color;
};
OutlineCopies OutlineOf(const GameObject& object, const Affine2D& localToWorld, float graphicAlpha);

/// A text laid out and placed in its object's rectangle: `box` is where the text itself sits (in
/// the object's local units, the textures' margins left out), `sx`, `sy` pixels per local unit.
struct PlacedText {
    const TextTextures::Texture* texture = nullptr;
    Affine2D toWorld;
    Rect box;
    float sx = 1, sy = 1;
};
/// The text laid out by its fit rule and placed by its alignment; nullopt when nothing is drawn.
std::optional<PlacedText> PlaceText(DrawContext& ctx, const GameObject& object, const Text& text);

/// `alpha` is the product of the fadeable groups above the object.
void DrawImage(DrawContext& ctx, const GameObject& object, const Image& image, float alpha);
void DrawText(DrawContext& ctx, const GameObject& object, const Text& text, float alpha);
/// The caret or selection of a focused input field, over its text.
void DrawInputField(DrawContext& ctx, const InputField& field, float alpha);
/// Sparks flying out from the object's centre and fading while the effect plays.
void DrawParticles(DrawContext& ctx, const GameObject& object, const ParticleEffect& effect, float alpha);

}  // namespace wl
