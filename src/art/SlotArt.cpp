/*
 * Paints each piece of a preview slot back to front on its own canvas and turns it into a named
 * sprite. The disc and the glow are both centred on a 128 by 128 canvas like the tile's, so they
 * line up when stacked at equal size.
 */
#include "art/ArtKit.h"
#include "art/Pictures.h"

// The preview slots: a tile, the disc that fills up while the next sheep gets ready, and the
// glow and badge that say it can be sent.
namespace wl::art {

SpriteRef SlotFrame() {
    return Picture("slotFrame", [] {
        Canvas canvas(128, 128);
        canvas.Glow(RoundRect({8, 10, 120, 122}, 24), Color{0, 0, 0, 0.18f}, 6);
        // Reaches 6 units further in y than the body painted next, so a strip of it stays visible.
        canvas.Fill(RoundRect({6, 8, 122, 122}, 26), Hex(0xC9B6DD));
        canvas.Fill(RoundRect({6, 6, 122, 116}, 26), Ink(0.55f));
        // Inset by 3 on each side, with the radius cut from 26 to 23 to keep the border even round
        // the corners.
        canvas.Fill(RoundRect({9, 9, 119, 113}, 23), Linear({0, 9}, Hex(0xFFFDF6), {0, 113}, Hex(0xF1E9FA)));
        canvas.Fill(RoundRect({17, 17, 111, 105}, 17), Hex(0xE4DAF0), 0.6f);
        return canvas.ToSprite("slotFrame");
    });
}

SpriteRef SlotFill() {
    return Picture("slotFill", [] {
        Canvas canvas(128, 128);
        canvas.Fill(Circle({64, 64}, 54), Radial({52, 48}, 70, Hex(0xB8F0FF, 0.95f), Hex(0x4CB8F0, 0.9f)));
        canvas.Fill(Ring({64, 64}, 52.5f, 3), Color::White(), 0.5f);
        return canvas.ToSprite("slotFill");
    });
}

SpriteRef SlotReadyGlow() {
    return Picture("slotReadyGlow", [] {
        Canvas canvas(128, 128);
        canvas.Fill(Circle({64, 64}, 52), Radial({64, 64}, 54, Hex(0xFFF6B0, 0.55f), Hex(0xFFD23F, 0.85f)));
        canvas.Glow(Ring({64, 64}, 52, 6), Hex(0xFFC21A, 0.9f), 9);
        canvas.Fill(Ring({64, 64}, 52, 5), Hex(0xFFF7C4));
        return canvas.ToSprite("slotReadyGlow");
    });
}

SpriteRef SlotReadyMarker() {
    return Picture("slotReadyMarker", [] {
        Canvas canvas(56, 56);
        const Shape badge = Circle({28, 28}, 22);
        canvas.Glow(badge, Color{0, 0, 0, 0.2f}, 4);
        Outlined(canvas, badge, Gloss({28, 28}, 22, Hex(0x5BD45A)), Ink(), 3);
        // Painted first, 2 units further in y and 1 wider, so it shows as a shadow behind the
        // white tick.
        canvas.Fill(Stroke({{18, 29}, {25, 36}, {39, 20}}, 8), Ink(0.35f));
        canvas.Fill(Stroke({{18, 27}, {25, 34}, {39, 18}}, 7), Color::White());
        return canvas.ToSprite("slotReadyMarker");
    });
}

}  // namespace wl::art
