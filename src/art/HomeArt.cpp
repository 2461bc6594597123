/*
 * Builds the small pictures of the home screen out of distance-field shapes. Most icons only
 * describe a Shape and go through Glyph, which gives them the same gradient and rim; pictures with
 * several colours or another size open their own Canvas inside Picture. Coordinates are canvas
 * pixels with y growing downwards, so angles run clockwise from the right: 90 is the bottom, 270
 * the top. Fills land in call order, later ones on top.
 */
#include "art/HomeArt.h"

#include <cmath>
#include <functional>

#include "art/ArtKit.h"

namespace wl::art {
namespace {

constexpr int kSide = 64;
constexpr float kPi = 3.14159265f;
const Vector2 kMid{32, 32};

// The home icons share one look: a white glyph on a dark rim, lit from the top.
SpriteRef Glyph(const std::string& name, const std::function<Shape()>& shape) {
    // The lambda holds name and shape by reference, so it may run only while this call is still
    // active.
    return Picture(name, [&] {
        Canvas canvas(kSide, kSide);
        const Shape glyph = shape();
        Outlined(canvas, glyph, Linear({0, 6}, Color::White(), {0, 58}, Hex(0xE4DEEC)), Ink(), 3);
        return canvas.ToSprite(name);
    });
}

Vector2 OnCircle(Vector2 centre, float radius, float degrees) {
    const float a = degrees * kPi / 180;
    return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

Shape Bust(Vector2 head, float scale) {
    const Shape face = Circle(head, 9 * scale);
    // The rectangle ends at the ellipse's centre line and cuts off all below it, which leaves
    // shoulders with a flat base. For IconProfile, with head y 22 and scale 1.2, they run from y
    // 35.2 to 52, while the head ends at 32.8.
    const Shape body = Intersect(Ellipse({head.x, head.y + 25 * scale}, {17 * scale, 14 * scale}),
                                 RoundRect({0, 0, 64, head.y + 25 * scale}, 0));
    return Union(face, body);
}

}  // namespace

SpriteRef IconSettings() {
    return Glyph("iconSettings", [] {
        Shape wheel = Circle(kMid, 17);
        for (int k = 0; k < 8; ++k) {
            const float a = k * 45.f;
            wheel = Union(wheel, Polygon({OnCircle(kMid, 14, a - 14), OnCircle(kMid, 25, a - 9),
                                          OnCircle(kMid, 25, a + 9), OnCircle(kMid, 14, a + 14)}));
        }
        return Subtract(wheel, Circle(kMid, 7));
    });
}

SpriteRef IconHelp() {
    return Glyph("iconHelp", [] {
        // The sweep ends at 405 rather than 45 because Arc puts its two angles in order: 180 to 45
        // would draw the bottom, from 45 to 180, instead of going over the top.
        const Shape hook = Arc({32, 22}, 11, 7, 180, 405);
        const Shape stem = Stroke({{OnCircle({32, 22}, 11, 45).x, OnCircle({32, 22}, 11, 45).y}, {32, 38}}, 7);
        return Union(Union(hook, stem), Circle({32, 50}, 5));
    });
}

SpriteRef IconStore() {
    return Glyph("iconStore", [] {
        const Shape bag = RoundRect({12, 22, 52, 56}, 6);
        const Shape handle = Arc({32, 22}, 10, 5, 180, 360);
        return Union(bag, handle);
    });
}

SpriteRef IconProfile() {
    return Glyph("iconProfile", [] { return Bust({32, 22}, 1.2f); });
}

SpriteRef IconShare() {
    return Glyph("iconShare", [] {
        const Vector2 a{18, 32}, b{46, 16}, c{46, 48};
        const Shape links = Union(Stroke({a, b}, 5), Stroke({a, c}, 5));
        return Union(links, Union(Circle(a, 8), Union(Circle(b, 8), Circle(c, 8))));
    });
}

SpriteRef IconStar() {
    return Glyph("iconStar", [] { return Grown(Star({32, 34}, 5, 24, 11), 1.5f); });
}

SpriteRef IconPrivacy() {
    return Glyph("iconPrivacy", [] {
        const Shape shield = Grown(Polygon({{32, 8}, {52, 16}, {50, 36}, {32, 56}, {14, 36}, {12, 16}}), 1);
        return Subtract(shield, Stroke({{23, 32}, {30, 39}, {42, 25}}, 5));
    });
}

SpriteRef IconPlayers() {
    return Glyph("iconPlayers", [] { return Union(Bust({22, 24}, 0.95f), Bust({42, 24}, 0.95f)); });
}

SpriteRef IconLeaderboard() {
    return Glyph("iconLeaderboard", [] {
        const Shape steps =
            Union(RoundRect({24, 18, 40, 54}, 2), Union(RoundRect({8, 30, 24, 54}, 2), RoundRect({40, 36, 56, 54}, 2)));
        return Union(steps, Star({32, 9}, 5, 7, 3));
    });
}

SpriteRef IconClose() {
    return Glyph("iconClose", [] { return Union(Stroke({{18, 18}, {46, 46}}, 8), Stroke({{46, 18}, {18, 46}}, 8)); });
}

SpriteRef IconGoogle() {
    return Picture("iconGoogle", [] {
        Canvas canvas(kSide, kSide);
        const float r = 20, w = 9;
        // Clockwise from the bar at the right: blue, green at the bottom, yellow, red over the top.
        canvas.Fill(Arc(kMid, r, w, 0, 50), Hex(0x4285F4));
        // Round caps reach 4.5 pixels past each angle, so a later arc covers the end of the one
        // before it, and changing the order of the fills moves the joints. No arc sweeps 315 to
        // 360, which leaves the letter open.
        canvas.Fill(Arc(kMid, r, w, 50, 135), Hex(0x34A853));
        canvas.Fill(Arc(kMid, r, w, 135, 200), Hex(0xFBBC05));
        canvas.Fill(Arc(kMid, r, w, 200, 315), Hex(0xEA4335));
        canvas.Fill(RoundRect({32, 28, 55, 37}, 2), Hex(0x4285F4));
        return canvas.ToSprite("iconGoogle");
    });
}

SpriteRef IconFacebook() {
    return Glyph("iconFacebook", [] {
        // The quarter ring runs from the top down to its left end at (34, 22), where the upright
        // stroke of the same width 8 takes over.
        const Shape stem = Union(Arc({44, 22}, 10, 8, 180, 270), Stroke({{34, 22}, {34, 56}}, 8));
        return Union(stem, Stroke({{24, 34}, {44, 34}}, 7));
    });
}

SpriteRef SpinnerRing() {
    return Picture("spinnerRing", [] {
        Canvas canvas(kSide, kSide);
        constexpr int kDashes = 10;
        for (int k = 0; k < kDashes; ++k) {
            const float from = k * 36.f;
            // 0.85f * k comes first and keeps the division in floats; k / (kDashes - 1) on its own
            // would be 0 for all but the last dash. Opacity climbs from 0.15 at k 0 to 1 at k 9.
            canvas.Fill(Arc(kMid, 24, 7, from, from + 20), Color::White(), 0.15f + 0.85f * k / (kDashes - 1));
        }
        return canvas.ToSprite("spinnerRing");
    });
}

SpriteRef FlagPole() {
    return Picture("flagPole", [] {
        Canvas canvas(96, 160);
        Outlined(canvas, RoundRect({18, 10, 26, 156}, 3), Hex(0xE9E4DA), Ink(), 2.5f);
        Outlined(canvas, Circle({22, 10}, 7), Hex(0xFFC83A), Ink(), 2.5f);
        const Shape pennant = Polygon({{26, 20}, {88, 38}, {26, 62}});
        Outlined(canvas, pennant, Linear({26, 20}, Hex(0xFF6B6B), {88, 60}, Hex(0xD9434F)), Ink(), 2.5f);
        canvas.Fill(Star({46, 40}, 5, 8, 3.5f), Color::White(), 0.9f);
        return canvas.ToSprite("flagPole");
    });
}

SpriteRef SkyCloud() {
    return Picture("skyCloud", [] {
        Canvas canvas(160, 90);
        const Shape puff = Union(Union(Circle({50, 52}, 28), Circle({88, 40}, 34)),
                                 Union(Circle({122, 56}, 24), RoundRect({30, 52, 140, 80}, 14)));
        // The same puff, 2 pixels larger, goes first; what the white fill leaves uncovered becomes
        // a pale blue edge.
        canvas.Fill(Grown(puff, 2), Hex(0xDCE8F5));
        canvas.Fill(puff, Linear({0, 10}, Color::White(), {0, 80}, Hex(0xEEF4FB)));
        return canvas.ToSprite("skyCloud");
    });
}

}  // namespace wl::art
