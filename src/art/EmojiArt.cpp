/*
 * Paints six round faces of 128 pixels, each cached under its own name. Emoji checks the index,
 * lets PaintFace lay down the disc, then calls the painter at that index to put the features on
 * top. The painters share helpers for eyes, brows, tears and the open grin, and their coordinates
 * assume a face centred at 64, 64.
 */
#include <stdexcept>
#include <string>

#include "art/ArtKit.h"
#include "art/Pictures.h"

// Round yellow faces, bold features so they read at 64 pixels: 0 sad, 1 crying, 2 laughing,
// 3 angry, 4 tongue out behind sunglasses, 5 heart eyes.
namespace wl::art {
namespace {

constexpr Vector2 kCentre{64, 64};
const Color kFeature = Hex(0x5A2E12);
const Color kMouth = Hex(0x7A2418);
const Color kTear = Hex(0x69C8FF);

void PaintFace(Canvas& canvas, Color light, Color dark) {
    const Shape face = Circle(kCentre, 57);
    canvas.Glow(face, Color{0, 0, 0, 0.15f}, 4);
    // The rim reaches radius 60, leaving 4 pixels to the canvas edge for the soft shadow painted
    // before it.
    canvas.Fill(Grown(face, 3), Hex(0x9A5A14));
    canvas.Fill(face, Radial({52, 44}, 80, light, dark));
    canvas.Fill(Ellipse({44, 30}, {18, 9}, -25), Color::White(), 0.35f);
}

void OpenEyes(Canvas& canvas, float height) {
    for (const float x : {44.f, 84.f}) {
        // `height` is the vertical radius: 8 makes an eye from y 48 to 64. The glint below moves
        // up with it and so stays in the upper part.
        canvas.Fill(Ellipse({x, 56}, {7, height}), kFeature);
        canvas.Fill(Circle({x - 2, 56 - height * 0.45f}, 2.4f), Color::White());
    }
}

// Brows: `tilt` above zero raises the inner ends (worry), below zero lowers them (anger).
void Brows(Canvas& canvas, float tilt) {
    for (const float side : {-1.f, 1.f}) {
        // A tilt of 5 puts the outer end at y 43 and the inner at 33; a tilt of -8 puts them at 30
        // and 46.
        const Vector2 outer{64 + side * 32, 38 + tilt}, inner{64 + side * 12, 38 - tilt};
        canvas.Fill(Stroke({outer, inner}, 5.5f), kFeature);
    }
}

void Tear(Canvas& canvas, Vector2 at, float size) {
    // `at` is the centre of the round part; the tip is 2.2 sizes above. With size 6 at y 62 it
    // lies at 48.8.
    canvas.Fill(Union(Circle(at, size), Polygon({{at.x - size * 0.95f, at.y - size * 0.3f},
                                                 {at.x + size * 0.95f, at.y - size * 0.3f},
                                                 {at.x, at.y - size * 2.2f}})),
                kTear);
    canvas.Fill(Circle({at.x - size * 0.35f, at.y - size * 0.2f}, size * 0.3f), Color::White(), 0.7f);
}

// A wide open grin, flat on top.
void Grin(Canvas& canvas, float top, float radius) {
    const Shape mouth =
        Intersect(Circle({64, top}, radius), RoundRect({64 - radius, top, 64 + radius, top + radius}, 0));
    canvas.Fill(Grown(mouth, 2.5f), kFeature);
    canvas.Fill(mouth, kMouth);
    // The tongue's circle reaches below the mouth and is cut to it: with top 72 and radius 30 it
    // is centred at y 105, while the mouth ends at 102.
    canvas.Fill(Intersect(mouth, Circle({64, top + radius * 1.1f}, radius * 0.55f)), Hex(0xFF7A8C));
    canvas.Fill(Intersect(mouth, RoundRect({0, top, 128, top + radius * 0.22f}, 0)), Color::White());
}

void Sad(Canvas& canvas) {
    OpenEyes(canvas, 8);
    Brows(canvas, 5);
    canvas.Fill(Arc({64, 104}, 20, 6, 225, 315), kFeature);
}

void Crying(Canvas& canvas) {
    Brows(canvas, 6);
    for (const float x : {44.f, 84.f}) {
        canvas.Fill(Arc({x, 62}, 9, 5.5f, 200, 340), kFeature);
        canvas.Fill(RoundRect({x - 5, 62, x + 5, 112}, 5), kTear, 0.9f);
    }
    // Painted after the tear streams, because its rim overlaps their inner edges.
    const Shape mouth = Ellipse({64, 92}, {15, 12});
    canvas.Fill(Grown(mouth, 2.5f), kFeature);
    canvas.Fill(mouth, kMouth);
    canvas.Fill(Ellipse({64, 99}, {9, 5}), Hex(0xFF7A8C));
}

void Laughing(Canvas& canvas) {
    for (const float x : {44.f, 84.f}) canvas.Fill(Arc({x, 58}, 10, 6, 200, 340), kFeature);
    Grin(canvas, 72, 30);
    Tear(canvas, {20, 62}, 6);
    Tear(canvas, {108, 62}, 6);
}

void Angry(Canvas& canvas) {
    OpenEyes(canvas, 7);
    Brows(canvas, -8);
    canvas.Fill(Arc({64, 106}, 22, 6.5f, 230, 310), kFeature);
}

void Cool(Canvas& canvas) {
    const Color glass = Hex(0x2B2440);
    for (const float x : {42.f, 86.f}) {
        canvas.Fill(RoundRect({x - 19, 42, x + 19, 66}, 9), glass);
        canvas.Fill(Stroke({{x - 10, 49}, {x - 4, 45}}, 3), Color::White(), 0.6f);
    }
    // The lenses span x 23 to 61 and 67 to 105, so this bar closes the gap between them and stands
    // out at both sides.
    canvas.Fill(Stroke({{20, 48}, {108, 48}}, 4), glass);
    canvas.Fill(Arc({64, 70}, 26, 6, 30, 150), kFeature);
    // The rectangle squares off the top of the tongue. It comes after the smile so that it hangs
    // over the line.
    const Shape tongue = Union(Ellipse({76, 100}, {10, 12}), RoundRect({66, 88, 86, 100}, 2));
    canvas.Fill(Grown(tongue, 2.5f), kFeature);
    canvas.Fill(tongue, Hex(0xFF6F86));
    canvas.Fill(Stroke({{76, 92}, {76, 104}}, 2), Hex(0xD94A63));
}

void HeartEyes(Canvas& canvas) {
    for (const float x : {44.f, 84.f}) {
        const Shape heart = Heart({x, 56}, 30);
        canvas.Fill(Grown(heart, 2), Hex(0xB0162E));
        canvas.Fill(heart, Gloss({x, 54}, 12, Hex(0xFF3B5C)));
    }
    // Lower and smaller than the laughing grin, to leave room for the hearts, whose tips reach
    // about y 71; both grins end at y 102.
    Grin(canvas, 78, 24);
}

}  // namespace

SpriteRef Emoji(int index) {
    // Checked before the cache is asked, so a bad index neither gets an entry nor reads past the
    // painter table.
    if (index < 0 || index > 5) throw std::out_of_range("emoji index must be 0 … 5, got " + std::to_string(index));
    const std::string name = "emoji" + std::to_string(index);
    return Picture(name, [&] {
        Canvas canvas(128, 128);
        if (index == 3) {
            PaintFace(canvas, Hex(0xFFB36B), Hex(0xF0502E));
        } else {
            PaintFace(canvas, Hex(0xFFEA7A), Hex(0xFFB22C));
        }
        using Painter = void (*)(Canvas&);
        // The position in this table is the emoji's index. A new painter also needs the range
        // check above widened.
        constexpr Painter kPainters[] = {Sad, Crying, Laughing, Angry, Cool, HeartEyes};
        kPainters[index](canvas);
        return canvas.ToSprite(name);
    });
}

}  // namespace wl::art
