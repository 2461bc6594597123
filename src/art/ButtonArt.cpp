/*
 * Paints the neutral panel, the two button shapes and a small white square, each cached under its
 * own name. The buttons are built from back to front as shadow, lip, face and highlight, each
 * layer hiding part of the one before, so the order of the fills matters.
 */
#include "art/ArtKit.h"
#include "art/Pictures.h"

// Panels and buttons are light greys and white so that the game's tint gives them their colour;
// the darker lip keeps the pressable look under any tint.
namespace wl::art {

SpriteRef PanelBack() {
    return Picture("panelBack", [] {
        Canvas canvas(128, 128);
        canvas.Fill(RoundRect({0, 0, 128, 128}, 24), Color::White());
        return canvas.ToSprite("panelBack");
    });
}

SpriteRef ButtonBack() {
    return Picture("buttonBack", [] {
        Canvas canvas(192, 80);
        canvas.Fill(RoundRect({2, 6, 190, 78}, 24), Color{0, 0, 0, 0.18f});
        canvas.Fill(RoundRect({2, 2, 190, 74}, 24), Hex(0xB9B5C4));
        // The face ends at y 66 and the lip at 74, which leaves 8 pixels of lip showing below it.
        canvas.Fill(RoundRect({2, 2, 190, 66}, 24), Linear({0, 2}, Color::White(), {0, 66}, Hex(0xE6E3EC)));
        canvas.Fill(RoundRect({16, 8, 176, 22}, 7), Color::White(), 0.7f);
        return canvas.ToSprite("buttonBack");
    });
}

SpriteRef RoundButton() {
    return Picture("roundButton", [] {
        Canvas canvas(96, 96);
        canvas.Fill(Circle({48, 52}, 44), Color{0, 0, 0, 0.18f});
        canvas.Fill(Circle({48, 49}, 44), Hex(0xB9B5C4));
        canvas.Fill(Circle({48, 45}, 43), Linear({0, 2}, Color::White(), {0, 88}, Hex(0xE6E3EC)));
        canvas.Fill(Ellipse({40, 22}, {20, 9}, -15), Color::White(), 0.7f);
        return canvas.ToSprite("roundButton");
    });
}

SpriteRef SolidWhite() {
    return Picture("solidWhite", [] {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "solidWhite";
        sprite->width = sprite->height = 4;
        // 4 × 4 pixels of four bytes, all 255: opaque white.
        sprite->rgba.assign(4 * 4 * 4, 255);
        return SpriteRef(sprite);
    });
}

}  // namespace wl::art
