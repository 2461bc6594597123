/*
 * Builds the button icons from shapes that are functions of an offset. PaintIcon calls such a
 * function twice, with (0, 2.5) for the drop and (0, 0) for the rim and the face, so every
 * coordinate in a glyph has to include the offset; one left out would stay still in the drop.
 * Holes and gaps in a glyph are narrowed by the rim, 3 pixels from each side. PageDot stands apart
 * and paints its own canvas in one of two sizes.
 */
#include <functional>

#include "art/ArtKit.h"
#include "art/Pictures.h"

// Button icons: white glyphs with a dark rim and a soft drop, readable on any tinted button and
// tintable themselves.
namespace wl::art {
namespace {

constexpr int kSide = 64;

// A glyph is drawn twice, once shifted as its shadow, so it is built from an offset.
using Glyph = std::function<Shape(Vector2 offset)>;

SpriteRef PaintIcon(const std::string& name, const Glyph& glyph, Color fill = Color::White()) {
    return Picture(name, [&] {
        Canvas canvas(kSide, kSide);
        // The drop is as large as the rim painted over it, so only the 2.5 pixels by which it sits
        // lower show beneath the icon.
        canvas.Fill(Grown(glyph({0, 2.5f}), 3), Ink(0.35f));
        const Shape shape = glyph({0, 0});
        canvas.Fill(Grown(shape, 3), Ink());
        // The gradient spans y 8 to 56 of the canvas whatever the glyph's height, and ends 60% of
        // the way to the second colour: a red of 255 becomes 255 - 39 * 0.6, about 232.
        canvas.Fill(shape, Linear({0, 8}, fill, {0, 56}, Mix(fill, Hex(0xD8D2E4), 0.6f)));
        return canvas.ToSprite(name);
    });
}

Shape Speaker(Vector2 o) {
    return Union(RoundRect({o.x + 8, o.y + 24, o.x + 20, o.y + 40}, 2),
                 Polygon({{o.x + 16, o.y + 24}, {o.x + 30, o.y + 12}, {o.x + 30, o.y + 52}, {o.x + 16, o.y + 40}}));
}

}  // namespace

SpriteRef IconPause() {
    return PaintIcon("iconPause", [](Vector2 o) {
        return Union(RoundRect({o.x + 16, o.y + 12, o.x + 28, o.y + 52}, 4),
                     RoundRect({o.x + 36, o.y + 12, o.x + 48, o.y + 52}, 4));
    });
}

SpriteRef IconSoundOn() {
    return PaintIcon("iconSoundOn", [](Vector2 o) {
        const Vector2 c{o.x + 28, o.y + 32};
        return Union(Speaker(o), Union(Arc(c, 10, 5, -45, 45), Arc(c, 20, 5, -50, 50)));
    });
}

SpriteRef IconSoundOff() {
    return PaintIcon("iconSoundOff", [](Vector2 o) {
        const Shape cross = Union(Stroke({{o.x + 38, o.y + 24}, {o.x + 54, o.y + 40}}, 5),
                                  Stroke({{o.x + 54, o.y + 24}, {o.x + 38, o.y + 40}}, 5));
        return Union(Speaker(o), cross);
    });
}

SpriteRef IconHome() {
    return PaintIcon("iconHome", [](Vector2 o) {
        const Shape roof = Grown(Polygon({{o.x + 32, o.y + 10}, {o.x + 54, o.y + 30}, {o.x + 10, o.y + 30}}), 2);
        const Shape house = Union(roof, RoundRect({o.x + 16, o.y + 28, o.x + 48, o.y + 54}, 3));
        // The door reaches y 55, one pixel below the wall, so no strip of wall is left under it.
        return Subtract(house, RoundRect({o.x + 27, o.y + 38, o.x + 37, o.y + 55}, 3));
    });
}

SpriteRef IconRestart() {
    return PaintIcon("iconRestart", [](Vector2 o) {
        // A clockwise arrow: three quarters of a circle, the head at the top pointing right.
        const Vector2 c{o.x + 31, o.y + 34};
        const float r = 17;
        const Vector2 end{c.x, c.y - r};
        const Shape head = Polygon({{end.x + 11, end.y}, {end.x - 1, end.y - 10}, {end.x - 1, end.y + 10}});
        return Union(Arc(c, r, 7, 0, 270), head);
    });
}

SpriteRef IconPlay() {
    return PaintIcon("iconPlay", [](Vector2 o) {
        // Growing rounds the corners, since points at equal distance from a corner lie on a
        // circle. PaintIcon's 3 pixels add to these, which puts the rim's outer edge 6 pixels from
        // the triangle.
        return Grown(Polygon({{o.x + 22, o.y + 14}, {o.x + 48, o.y + 32}, {o.x + 22, o.y + 50}}), 3);
    });
}

SpriteRef IconHeart() {
    return PaintIcon(
        "iconHeart",
        [](Vector2 o) {
            return Heart({o.x + 32, o.y + 32}, 50);
        },
        Hex(0xFF5A72));
}

SpriteRef IconVideo() {
    return PaintIcon("iconVideo", [](Vector2 o) {
        const Shape body = Subtract(RoundRect({o.x + 6, o.y + 18, o.x + 42, o.y + 46}, 6),
                                    Polygon({{o.x + 19, o.y + 25}, {o.x + 31, o.y + 32}, {o.x + 19, o.y + 39}}));
        return Union(body, Polygon({{o.x + 44, o.y + 32}, {o.x + 58, o.y + 20}, {o.x + 58, o.y + 44}}));
    });
}

SpriteRef IconLock() {
    return PaintIcon("iconLock", [](Vector2 o) {
        const Shape shackle = Arc({o.x + 32, o.y + 28}, 12, 6, 180, 360);
        // The legs continue the shackle's ends: radius 12 around x 32 gives 20 and 44, and width 6
        // gives 17 to 23 and 41 to 47. They reach y 34 to overlap the body, which starts at 32.
        const Shape legs = Union(RoundRect({o.x + 17, o.y + 26, o.x + 23, o.y + 34}, 1),
                                 RoundRect({o.x + 41, o.y + 26, o.x + 47, o.y + 34}, 1));
        const Shape body = Subtract(RoundRect({o.x + 12, o.y + 32, o.x + 52, o.y + 56}, 6),
                                    RoundRect({o.x + 29, o.y + 39, o.x + 35, o.y + 49}, 3));
        return Union(Union(shackle, legs), body);
    });
}

SpriteRef IconCheck() {
    return PaintIcon(
        "iconCheck",
        [](Vector2 o) {
            return Stroke({{o.x + 13, o.y + 33}, {o.x + 27, o.y + 47}, {o.x + 51, o.y + 19}}, 9);
        },
        Hex(0x8BE37A));
}

SpriteRef IconAlert() {
    return PaintIcon("iconAlert", [](Vector2 o) {
        return Union(Stroke({{o.x + 32, o.y + 12}, {o.x + 32, o.y + 38}}, 10), Circle({o.x + 32, o.y + 50}, 6));
    });
}

SpriteRef IconArrow() {
    return PaintIcon("iconArrow", [](Vector2 o) {
        return Stroke({{o.x + 24, o.y + 14}, {o.x + 42, o.y + 32}, {o.x + 24, o.y + 50}}, 10);
    });
}

SpriteRef PageDot(bool current) {
    const std::string name = current ? "pageDotOn" : "pageDotOff";
    return Picture(name, [&] {
        const int side = current ? 30 : 22;
        const float c = static_cast<float>(side) / 2;
        Canvas canvas(side, side);
        // Radius c - 3 is 12 for the current page and 8 for the others, which leaves 3 pixels
        // around the disc for the rim of 2.
        Outlined(canvas, Circle({c, c}, c - 3), current ? Gloss({c, c}, c, Hex(0xFFC93C)) : Paint(Hex(0xE6E0EE)), Ink(),
                 2);
        return canvas.ToSprite(name);
    });
}

}  // namespace wl::art
