/*
 * Paints the meadow and the pieces of a lane, each cached by Picture; pieces that differ by side
 * have one key for each side. Layers go from back to front, so later fills lie over earlier ones.
 * Grass, flowers and pebbles are scattered by dice with fixed seeds, which keeps the pictures the
 * same on every run, but one draw added or removed shifts everything scattered after it.
 */
#include <cmath>
#include <numbers>

#include "art/ArtKit.h"
#include "art/Dice.h"
#include "art/Pictures.h"

// The pitch: a calm meadow, the lane paths, their end zones and the chevrons at each end.
namespace wl::art {
namespace {

Color SideColour(bool enemySide) { return Hex(enemySide ? 0xFF5E5B : 0x3F9BFF); }

void PaintTuft(Canvas& canvas, Vector2 at, float size, Color colour) {
    for (const float lean : {-0.6f, 0.f, 0.6f}) {
        // The outer blades are shorter: at size 8 the middle one rises 8 pixels, the leaning ones
        // 6.56 while going 4.8 sideways.
        canvas.Fill(Stroke({at, {at.x + lean * size, at.y - size * (1 - std::abs(lean) * 0.3f)}}, 1.6f), colour, 0.5f);
    }
}

void PaintFlower(Canvas& canvas, Vector2 at, Color petals) {
    for (int i = 0; i < 5; ++i) {
        // Five petals, 72 degrees apart; the centre is filled afterwards to cover where they meet.
        const float a = float(i) * 2 * std::numbers::pi_v<float> / 5;
        canvas.Fill(Circle({at.x + 2.6f * std::cos(a), at.y + 2.6f * std::sin(a)}, 2), petals, 0.9f);
    }
    canvas.Fill(Circle(at, 1.6f), Hex(0xFFC83A));
}

}  // namespace

SpriteRef FieldBackground() {
    return Picture("fieldBackground", [] {
        constexpr int kWidth = 360, kHeight = 640;
        Canvas canvas(kWidth, kHeight);
        canvas.Fill(RoundRect({0, 0, kWidth, kHeight}, 0), Linear({0, 0}, Hex(0x7CC464), {0, kHeight}, Hex(0x8ED06C)));
        // Mowing stripes: just enough rhythm to feel like a pitch without fighting the sheep.
        for (int band = 0; band < kHeight / 40; band += 2) {
            // Only even bands are painted: band 2 covers y 80 to 120, and the 640 pixels get eight
            // stripes.
            canvas.Fill(RoundRect({0, float(band * 40), kWidth, float(band * 40 + 40)}, 0), Hex(0xA6DE7E), 0.22f);
        }
        canvas.Glow(RoundRect({60, 120, 300, 520}, 120), Hex(0xC8F09A, 0.18f), 90);
        // Tufts and flowers share these dice, so a different number of tufts also moves every
        // flower.
        Dice dice(7);
        for (int i = 0; i < 140; ++i) {
            // Inside braces the draws run from left to right, so x comes before y with every
            // compiler; plain call arguments have no such order.
            const Vector2 at{dice.Range(0.f, float(kWidth)), dice.Range(0.f, float(kHeight))};
            const float size = dice.Range(4.f, 8.f);
            PaintTuft(canvas, at, size, Hex(i % 3 == 0 ? 0x4E9A43 : 0x5FAE4C));
        }
        // A soft vignette keeps the eye on the middle of the pitch.
        canvas.Fill(RoundRect({0, 0, kWidth, kHeight}, 0),
                    Radial({kWidth / 2.f, kHeight / 2.f}, 380, Hex(0x2E6B1F, 0), Hex(0x2E6B1F, 0.28f)));
        // Flowers come after the vignette, so it doesn't darken them.
        const Color petals[] = {Color::White(), Hex(0xFFF3A6), Hex(0xFFC4E1), Hex(0xD9CCFF)};
        for (int i = 0; i < 36; ++i) {
            // The margin of 6 keeps whole flowers on the canvas, as petals reach 4.6 pixels from
            // the centre.
            PaintFlower(canvas, {dice.Range(6.f, kWidth - 6.f), dice.Range(6.f, kHeight - 6.f)}, petals[i % 4]);
        }
        return canvas.ToSprite("fieldBackground");
    });
}

SpriteRef LaneFloor() {
    return Picture("laneFloor", [] {
        Canvas canvas(96, 512);
        const Box path{10, 4, 86, 508};
        canvas.Fill(RoundRect(path, 30), Hex(0xB89A62, 0.55f));
        // Inset by 4 pixels at the sides and 2 at the ends, so the darker fill below remains as a
        // border.
        canvas.Fill(RoundRect({14, 6, 82, 506}, 27), Linear({14, 0}, Hex(0xEBD9A8), {82, 0}, Hex(0xE2CC92)));
        canvas.Fill(RoundRect({30, 20, 66, 492}, 18), Hex(0xF5E8C2), 0.55f);
        Dice dice(11);
        for (int i = 0; i < 26; ++i) {
            const Vector2 at{dice.Range(22.f, 74.f), dice.Range(16.f, 496.f)};
            const Vector2 radii{dice.Range(1.5f, 3.f), dice.Range(1.f, 2.f)};
            // Drawn in a statement of its own to fix its place in the dice sequence.
            const float turn = dice.Range(0.f, 180.f);
            canvas.Fill(Ellipse(at, radii, turn), Hex(0xB59A66), 0.6f);
        }
        return canvas.ToSprite("laneFloor");
    });
}

SpriteRef EndZone(bool enemySide) {
    return Picture(enemySide ? "endZoneEnemy" : "endZone", [enemySide] {
        Canvas canvas(128, 96);
        const Color tint = SideColour(enemySide);
        const Shape zone = RoundRect({4, 4, 124, 92}, 18);
        canvas.Fill(zone, Faded(tint, 0.3f));
        // Each stripe moves 96 pixels right on its way up, so the first starts at x -96 to reach
        // the upper left corner. The zone cuts off what lies outside.
        for (int i = -4; i < 8; ++i) {
            const float x = float(i) * 24;
            canvas.Fill(Intersect(Polygon({{x, 96}, {x + 10, 96}, {x + 106, 0}, {x + 96, 0}}), zone), Color::White(),
                        0.16f);
        }
        // Taking the smaller box out of the zone leaves a frame 5 pixels wide.
        canvas.Fill(Subtract(zone, RoundRect({9, 9, 119, 87}, 14)), Faded(Mix(tint, Color::White(), 0.25f), 0.9f));
        return canvas.ToSprite(enemySide ? "endZoneEnemy" : "endZone");
    });
}

SpriteRef LaneMarker(bool enemySide) {
    return Picture(enemySide ? "laneMarkerEnemy" : "laneMarker", [enemySide] {
        Canvas canvas(64, 64);
        const Shape badge = Circle({32, 32}, 25);
        canvas.Glow(badge, Color{0, 0, 0, 0.2f}, 4);
        Outlined(canvas, badge, Gloss({32, 32}, 25, SideColour(enemySide)), Ink(), 3);
        // Each side's chevron points the way its sheep walk: the player's up, the opponent's down.
        const float dir = enemySide ? 1.f : -1.f;
        for (const float step : {-6.f, 6.f}) {
            // For the player the tips lie at y 31 and 19 with the arms 9 below; for the opponent
            // at 33 and 45 with the arms 9 above.
            const float tip = 32 + dir * (7 + step);
            canvas.Fill(Stroke({{21, tip - dir * 9}, {32, tip}, {43, tip - dir * 9}}, 6), Color::White());
        }
        return canvas.ToSprite(enemySide ? "laneMarkerEnemy" : "laneMarker");
    });
}

}  // namespace wl::art
