/*
 * Paints the overlays of a match and of the result screens, each picture as a stack of layers on
 * its own canvas. The usual order is shadow or glow, then the shape in a dark rim, then its
 * colours, then highlights; a layer moved earlier can vanish under the next. Parts that belong
 * together are joined with Union before the rim is made, so no rim runs between them. Pictures
 * that depend on a side or a result pick both their name and their colours from the flag.
 */
#include <cmath>
#include <numbers>

#include "art/ArtKit.h"
#include "art/Pictures.h"

// Match overlays: life bars, sparks and puffs, the tutorial hand, praise burst and the small
// badges of the result screens.
namespace wl::art {
namespace {

Vector2 Polar(Vector2 centre, float radius, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.f;
    return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

Color Gold() { return Hex(0xFFC83A); }

}  // namespace

SpriteRef LifeBarBack() {
    return Picture("lifeBarBack", [] {
        Canvas canvas(256, 40);
        canvas.Fill(RoundRect({1, 1, 255, 39}, 19), Ink(0.9f));
        // Radius 15 is half the 30 pixel height, which makes the ends half circles. LifeBarFill
        // uses the same box on the same canvas size, so the filling fits this trough exactly;
        // change both together.
        canvas.Fill(RoundRect({5, 5, 251, 35}, 15), Hex(0x5B4A66));
        canvas.Fill(RoundRect({5, 5, 251, 16}, 6), Color{0, 0, 0, 0.18f});
        return canvas.ToSprite("lifeBarBack");
    });
}

SpriteRef LifeBarFill(bool enemySide) {
    return Picture(enemySide ? "lifeBarFillEnemy" : "lifeBarFill", [enemySide] {
        Canvas canvas(256, 40);
        const Color top = Hex(enemySide ? 0xFF8A78 : 0x9BEA63), bottom = Hex(enemySide ? 0xE0353F : 0x3BB043);
        canvas.Fill(RoundRect({5, 5, 251, 35}, 15), Linear({0, 5}, top, {0, 35}, bottom));
        canvas.Fill(RoundRect({13, 8, 243, 16}, 4), Color::White(), 0.4f);
        return canvas.ToSprite(enemySide ? "lifeBarFillEnemy" : "lifeBarFill");
    });
}

SpriteRef LifeBarWarning() {
    return Picture("lifeBarWarning", [] {
        Canvas canvas(296, 80);
        // The canvas is 40 pixels wider and taller than a life bar, and the shape is a bar's 256
        // by 40 box moved in by 20. The glow fades out at 18, two pixels short of the canvas edge,
        // so it is not cut off.
        canvas.Glow(RoundRect({20, 20, 276, 60}, 20), Hex(0xFF2E3A, 0.85f), 18);
        return canvas.ToSprite("lifeBarWarning");
    });
}

SpriteRef HitSpark() {
    return Picture("hitSpark", [] {
        Canvas canvas(64, 64);
        const Shape star = Star({32, 32}, 4, 28, 7, -90);
        canvas.Glow(star, Hex(0xFFD54A, 0.7f), 6);
        canvas.Fill(star, Radial({32, 32}, 26, Color::White(), Hex(0xFFE680)));
        canvas.Fill(Star({32, 32}, 4, 14, 4, -45), Color::White(), 0.8f);
        return canvas.ToSprite("hitSpark");
    });
}

SpriteRef Hand() {
    return Picture("hand", [] {
        Canvas canvas(128, 128);
        // A cartoon glove pointing up; the fingertip (top centre) is where it taps.
        const Shape finger = RoundRect({50, 8, 72, 70}, 11);
        const Shape palm = RoundRect({40, 52, 100, 108}, 20);
        const Shape knuckles =
            Union(Union(Circle({78, 60}, 11), Circle({92, 66}, 10)), Union(Circle({98, 80}, 9), finger));
        const Shape thumb = Ellipse({38, 78}, {10, 19}, -35);
        const Shape cuff = RoundRect({44, 102, 98, 124}, 8);
        const Shape glove = Union(Union(palm, knuckles), thumb);
        canvas.Glow(glove, Color{0, 0, 0, 0.15f}, 6);
        // The cuff joins the glove only for the rim. Its own fill comes after the glove's because
        // the two overlap from y 102 to 108, and the cuff has to win there.
        canvas.Fill(Grown(Union(glove, cuff), 3.5f), Ink());
        canvas.Fill(glove, Linear({40, 0}, Color::White(), {100, 0}, Hex(0xE9E4F0)));
        for (const float x : {80.f, 93.f}) canvas.Fill(Arc({x, 70}, 7, 2.2f, 200, 320), Ink(0.5f));
        canvas.Fill(Arc({47, 84}, 13, 2.2f, 250, 340), Ink(0.4f));
        canvas.Fill(cuff, Hex(0x5FB8FF));
        canvas.Fill(RoundRect({48, 106, 94, 110}, 2), Color::White(), 0.45f);
        return canvas.ToSprite("hand");
    });
}

SpriteRef Golden() {
    return Picture("golden", [] {
        Canvas canvas(64, 48);
        const Shape crown = Polygon({{8, 40}, {6, 14}, {20, 26}, {32, 8}, {44, 26}, {58, 14}, {56, 40}});
        Outlined(canvas, crown, Linear({0, 8}, Hex(0xFFE37A), {0, 40}, Hex(0xF2A91E)), Ink(), 2.5f);
        for (const Vector2 tip : {Vector2{6, 13}, Vector2{32, 7}, Vector2{58, 13}}) {
            Outlined(canvas, Circle(tip, 4), Gloss(tip, 4, Gold()), Ink(), 2);
        }
        canvas.Fill(RoundRect({9, 32, 55, 38}, 3), Hex(0xE8961A));
        Outlined(canvas, Circle({32, 29}, 4), Gloss({32, 29}, 4, Hex(0xFF4F7B)), Ink(), 1.5f);
        return canvas.ToSprite("golden");
    });
}

SpriteRef Cloud() {
    return Picture("cloud", [] {
        Canvas canvas(96, 64);
        const Shape puff = Union(Union(Circle({30, 38}, 16), Circle({50, 28}, 20)),
                                 Union(Circle({70, 38}, 15), RoundRect({20, 34, 80, 54}, 10)));
        // Glow colours the inside of the shape too, so the puff has to be filled after it.
        canvas.Glow(puff, Hex(0xFFFFFF, 0.4f), 5);
        canvas.Fill(puff, Linear({0, 10}, Hex(0xFFFFFF), {0, 54}, Hex(0xE8DDCB)));
        return canvas.ToSprite("cloud");
    });
}

SpriteRef NiceBurst() {
    return Picture("niceBurst", [] {
        Canvas canvas(256, 256);
        const Vector2 c{128, 128};
        for (int i = 0; i < 12; ++i) {
            const float a = float(i) * 30.f;
            // A ray is a 14 degree wedge from the centre, so steps of 30 degrees leave gaps of 16.
            // The rays crowd together near the centre, where the burst, 80 pixels in radius at its
            // inner corners, hides them.
            canvas.Fill(Polygon({c, Polar(c, 126, a - 7), Polar(c, 126, a + 7)}), Hex(0xFFF2A8), 0.55f);
        }
        const Shape burst = Star(c, 14, 104, 80, -90);
        Outlined(canvas, burst, Radial(c, 104, Hex(0xFFE66B), Hex(0xFF9D2E)), Ink(), 4);
        canvas.Fill(Star(c, 14, 88, 70, -90), Hex(0xFFF6C2), 0.35f);
        return canvas.ToSprite("niceBurst");
    });
}

SpriteRef ComparisonBack() {
    return Picture("comparisonBack", [] {
        Canvas canvas(256, 72);
        canvas.Glow(RoundRect({6, 8, 250, 68}, 30), Color{0, 0, 0, 0.18f}, 4);
        const Shape pill = RoundRect({4, 4, 252, 64}, 30);
        Outlined(canvas, pill, Linear({0, 4}, Hex(0xFFFFFF), {0, 64}, Hex(0xEDE6F6)), Ink(), 3);
        // Intersect keeps the pill's round end on the outside and gives a straight edge at x 126.
        // The right half starts at 130, and the divider fills the 4 pixels between.
        canvas.Fill(Intersect(pill, RoundRect({4, 4, 126, 64}, 0)), Hex(0x3F9BFF), 0.16f);
        canvas.Fill(Intersect(pill, RoundRect({130, 4, 252, 64}, 0)), Hex(0xFF5E5B), 0.16f);
        canvas.Fill(RoundRect({126, 12, 130, 56}, 2), Ink(0.45f));
        return canvas.ToSprite("comparisonBack");
    });
}

SpriteRef NoNetIcon() {
    return Picture("noNetIcon", [] {
        Canvas canvas(96, 96);
        const Vector2 c{48, 74};
        Shape wifi = Circle(c, 6);
        // Angle 270 points up, so 225 to 315 is a fan of 90 degrees above the dot. Radii 16 apart
        // with width 8 leave 8 pixels between arcs; the rim takes 3 from each side and 2 stay
        // clear.
        for (const float r : {20.f, 36.f, 52.f}) wifi = Union(wifi, Arc(c, r, 8, 225, 315));
        canvas.Fill(Grown(wifi, 3), Ink());
        canvas.Fill(wifi, Hex(0xE9E4F0));
        const Shape slash = Stroke({{18, 14}, {80, 82}}, 9);
        canvas.Fill(Grown(slash, 3), Ink());
        canvas.Fill(slash, Hex(0xFF4B4B));
        return canvas.ToSprite("noNetIcon");
    });
}

SpriteRef Trophy() {
    return Picture("trophy", [] {
        Canvas canvas(128, 128);
        // The bowl is the circle cut off above y 26; the round rectangle adds the lip from 14 to
        // 34 and overlaps the bowl, so there is no seam.
        const Shape cup =
            Union(Intersect(Circle({64, 30}, 38), RoundRect({26, 26, 102, 70}, 0)), RoundRect({28, 14, 100, 34}, 4));
        const Shape handles = Union(Arc({30, 42}, 14, 7, 90, 270), Arc({98, 42}, 14, 7, -90, 90));
        const Shape stem = Polygon({{56, 64}, {72, 64}, {76, 92}, {52, 92}});
        const Shape base = Union(RoundRect({40, 90, 88, 104}, 4), RoundRect({32, 102, 96, 118}, 5));
        const Shape whole = Union(Union(cup, handles), Union(stem, base));
        const Paint gold = Linear({28, 0}, Hex(0xFFE37A), {100, 0}, Hex(0xF0A01C));
        canvas.Glow(whole, Color{0, 0, 0, 0.18f}, 5);
        canvas.Fill(Grown(whole, 3.5f), Ink());
        canvas.Fill(whole, gold);
        canvas.Fill(RoundRect({38, 104, 90, 116}, 3), Hex(0x8A5A3C));
        canvas.Fill(Star({64, 40}, 5, 14, 6), Hex(0xFFF6C2));
        canvas.Fill(RoundRect({38, 20, 46, 52}, 4), Color::White(), 0.45f);
        return canvas.ToSprite("trophy");
    });
}

SpriteRef Ribbon(bool win) {
    return Picture(win ? "ribbonWin" : "ribbonLose", [win] {
        Canvas canvas(256, 96);
        const Color main = Hex(win ? 0xFFC23A : 0x9A8FB8), fold = Shade(main, 0.7f), tail = Shade(main, 0.85f);
        // The right side mirrors the left about x 128 (x becomes 256 - x, so 52 gives 204); move
        // points in pairs.
        const Shape leftTail = Polygon({{4, 34}, {52, 34}, {52, 82}, {4, 82}, {20, 58}});
        const Shape rightTail = Polygon({{252, 34}, {204, 34}, {204, 82}, {252, 82}, {236, 58}});
        const Shape leftFold = Polygon({{36, 70}, {52, 82}, {52, 70}});
        const Shape rightFold = Polygon({{220, 70}, {204, 82}, {204, 70}});
        const Shape band = RoundRect({36, 14, 220, 70}, 6);
        canvas.Fill(Grown(Union(Union(leftTail, rightTail), band), 3), Ink());
        canvas.Fill(leftTail, tail);
        canvas.Fill(rightTail, tail);
        canvas.Fill(leftFold, fold);
        canvas.Fill(rightFold, fold);
        // The band's rim is painted a second time because the tails, which reach 16 pixels under
        // the band, have just covered it. Without this the band would meet the tails with no dark
        // edge.
        canvas.Fill(Grown(band, 3), Ink());
        canvas.Fill(band, Linear({0, 14}, Mix(main, Color::White(), 0.3f), {0, 70}, Shade(main, 0.9f)));
        canvas.Fill(RoundRect({44, 20, 212, 27}, 3), Color::White(), 0.35f);
        return canvas.ToSprite(win ? "ribbonWin" : "ribbonLose");
    });
}

}  // namespace wl::art
