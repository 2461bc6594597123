#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "art/ArtKit.h"
#include "art/Pictures.h"

// The sheep, seen from above with the face turned to the viewer: a cloud of wool puffs, a big
// head at the front, and a skin-specific face. Size shows in the picture as a rounder body with
// more puffs and as a row of golden pips on the back; the templates scale the rest.
namespace wl::art {
namespace {

constexpr int kSide = 128;
constexpr float kRim = 3.f;

enum class Ears { Droopy, Round, Pointy, Stubby };
enum class Crown { None, Tuft, Horns, Antlers };
enum class Nose { Button, Snout, Tusks, Ring };

struct Look {
    const char* skin;
    uint32_t wool, patch, face, muzzle, ear, earInside, hoof;
    Ears ears;
    Crown crown;
    Nose nose;
    bool eyeWhites;  // dark faces need white around the pupils to read
    bool spots;
};

// skin, wool, patch (same as wool: none), face, muzzle, ear, ear inside, hoof, ears, crown, nose,
// eye whites, spots.
constexpr Look kLooks[] = {
    {"bear", 0x9C6644, 0x9C6644, 0x8E5A3A, 0xEBCB9F, 0x8E5A3A, 0xE0A985, 0x5A3522, Ears::Round, Crown::None,
     Nose::Button, false, false},
    {"black", 0x4B475A, 0x4B475A, 0xF7E4D2, 0xF7E4D2, 0xF0D2BE, 0xF4AFA8, 0x2B2734, Ears::Droopy, Crown::Tuft,
     Nose::Button, false, false},
    {"bull", 0x8A3A2B, 0x8A3A2B, 0x74301F, 0xF2B3A0, 0x74301F, 0xC0705E, 0x3A1E18, Ears::Stubby, Crown::Horns,
     Nose::Ring, true, false},
    {"deer", 0xD9A05E, 0xD9A05E, 0xCB8F50, 0xF6E4CA, 0xCB8F50, 0xF5CBA9, 0x6A4526, Ears::Pointy, Crown::Antlers,
     Nose::Button, false, true},
    {"hog", 0xA38C92, 0xA38C92, 0x947980, 0xE5B3B8, 0x947980, 0xD99DA6, 0x54424A, Ears::Pointy, Crown::None,
     Nose::Tusks, false, false},
    {"panda", 0xF8F6F1, 0x34303A, 0xFBFAF7, 0xFBFAF7, 0x34303A, 0x4E4856, 0x2A2630, Ears::Round, Crown::None,
     Nose::Button, false, false},
    {"pig", 0xF7AFAA, 0xF7AFAA, 0xF9BBB6, 0xEE8F95, 0xF29C98, 0xE87F88, 0xC9707A, Ears::Pointy, Crown::None,
     Nose::Snout, false, false},
    {"pink", 0xFF86C8, 0xFF86C8, 0xFFEBDD, 0xFFEBDD, 0xFFD9CC, 0xFF9FB8, 0x8C4A72, Ears::Droopy, Crown::Tuft,
     Nose::Button, false, false},
    {"white", 0xFCFBF6, 0xFCFBF6, 0x4C4152, 0x4C4152, 0x4C4152, 0x8E6F82, 0x3A3240, Ears::Droopy, Crown::Tuft,
     Nose::Button, true, false},
};

const Look& LookOf(const std::string& skin) {
    for (const Look& look : kLooks) {
        if (skin == look.skin) return look;
    }
    throw std::invalid_argument("unknown sheep skin \"" + skin + "\"");
}

void CheckSize(int size) {
    if (size < 1 || size > 5) throw std::invalid_argument("sheep size must be 1 … 5, got " + std::to_string(size));
}

Vector2 Polar(Vector2 centre, float radius, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.f;
    return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

// A part of the silhouette: the whole outline is drawn first, then the fills in order; parts
// that stand in front of others (head, tuft) also get their own rim.
struct Part {
    Shape shape;
    Paint paint;
    bool ownRim = false;
};

// Both sides of the head mirror each other: `side` is -1 (left) or +1 (right).
void AddEars(std::vector<Part>& parts, const Look& look, Vector2 head) {
    const Color ear = Hex(look.ear), inside = Hex(look.earInside);
    for (const float side : {-1.f, 1.f}) {
        switch (look.ears) {
            case Ears::Droopy: {
                const Vector2 at{head.x + side * 20, head.y + 1};
                parts.push_back({Ellipse(at, {11, 6}, side * 22), Solid(ear)});
                parts.push_back({Ellipse({at.x + side, at.y}, {7, 3.4f}, side * 22), Solid(inside)});
                break;
            }
            case Ears::Round: {
                const Vector2 at{head.x + side * 15, head.y - 13};
                parts.push_back({Circle(at, 7.5f), Solid(ear)});
                parts.push_back({Circle({at.x, at.y + 0.5f}, 4), Solid(inside)});
                break;
            }
            case Ears::Pointy: {
                const Vector2 a{head.x + side * 7, head.y - 13}, b{head.x + side * 18, head.y - 6};
                const Vector2 tip{head.x + side * 21, head.y - 22};
                parts.push_back({Polygon({a, b, tip}), Solid(ear)});
                parts.push_back(
                    {Polygon({{a.x + side * 3, a.y + 1}, {b.x - side * 1, b.y - 2}, {tip.x - side * 2, tip.y + 5}}),
                     Solid(inside)});
                break;
            }
            case Ears::Stubby:
                parts.push_back({Ellipse({head.x + side * 21, head.y - 2}, {8, 4.5f}, side * -15), Solid(ear)});
                parts.push_back({Ellipse({head.x + side * 22, head.y - 2}, {4.5f, 2.2f}, side * -15), Solid(inside)});
                break;
        }
    }
}

void AddHeadwear(std::vector<Part>& parts, const Look& look, Vector2 head) {
    for (const float side : {-1.f, 1.f}) {
        const auto at = [&](float x, float y) { return Vector2{head.x + side * x, head.y + y}; };
        if (look.crown == Crown::Horns) {
            parts.push_back({Stroke({at(9, -12), at(19, -17), at(25, -25), at(24, -31)}, 6.5f),
                             Linear(at(9, -12), Hex(0xE9D8B4), at(24, -31), Hex(0xFFF8E8))});
        } else if (look.crown == Crown::Antlers) {
            const Shape antler = Union(
                Union(Stroke({at(7, -13), at(12, -22), at(18, -30)}, 4.5f), Stroke({at(12, -22), at(22, -23)}, 4)),
                Stroke({at(15, -26), at(11, -32)}, 4));
            parts.push_back({antler, Solid(Hex(0x8B5E3C))});
        }
    }
}

void AddCrownTuft(std::vector<Part>& parts, const Look& look, Vector2 head) {
    if (look.crown != Crown::Tuft) return;
    const Color wool = Hex(look.wool);
    for (const Vector2 off : {Vector2{-7, -14}, Vector2{7, -14}, Vector2{0, -17}}) {
        const Vector2 at = head + off;
        parts.push_back({Circle(at, off.x == 0 ? 7.f : 6.f), Gloss(at, 6.5f, wool), true});
    }
}

std::vector<Part> BodyParts(const Look& look, int size, Vector2 body, float radius) {
    std::vector<Part> parts;
    for (const float angle : {-38.f, -142.f, 38.f, 142.f}) {
        parts.push_back({Ellipse(Polar(body, radius * 0.9f, angle), {6.5f, 8}, angle + 90), Solid(Hex(look.hoof))});
    }
    parts.push_back(
        {Circle({body.x, body.y + radius * 1.02f}, 7), Gloss({body.x, body.y + radius}, 7, Hex(look.wool))});

    const int puffs = 8 + size;
    const float puffRadius = radius * 0.37f;
    for (int i = 0; i < puffs; ++i) {
        const float angle = 90.f + 360.f * float(i) / float(puffs);
        const Vector2 at = Polar(body, radius * 0.74f, angle);
        const bool patch = std::abs(std::cos(angle * std::numbers::pi_v<float> / 180.f)) > 0.55f;
        parts.push_back({Circle(at, puffRadius), Gloss(at, puffRadius, Hex(patch ? look.patch : look.wool))});
    }
    parts.push_back({Circle(body, radius * 0.8f), Gloss(body, radius * 0.8f, Hex(look.wool))});
    return parts;
}

std::vector<Part> HeadParts(const Look& look, Vector2 head) {
    std::vector<Part> parts;
    AddEars(parts, look, head);
    AddHeadwear(parts, look, head);
    parts.push_back({Ellipse(head, {20, 17.5f}), Gloss(head, 19, Hex(look.face)), true});
    AddCrownTuft(parts, look, head);
    return parts;
}

// Lighter curls inside the fleece so the body reads as wool rather than a flat disc.
void PaintFleece(Canvas& canvas, const Look& look, Vector2 body, float radius) {
    const Color wool = Hex(look.wool);
    for (int i = 0; i < 5; ++i) {
        const Vector2 at = Polar(body, radius * 0.4f, -90.f + 72.f * float(i) + 36.f);
        canvas.Fill(Arc(at, radius * 0.22f, 2.2f, 20, 160), Shade(wool, 0.8f), 0.7f);
    }
    if (look.spots) {
        for (const Vector2 off : {Vector2{-12, -4}, Vector2{10, -8}, Vector2{2, 8}, Vector2{-8, 14}, Vector2{14, 10}}) {
            canvas.Fill(Ellipse(body + off * (radius / 36.f), {3.2f, 2.4f}), Hex(0xFFF6E6), 0.9f);
        }
    }
}

void PaintEyes(Canvas& canvas, const Look& look, Vector2 head) {
    for (const float side : {-1.f, 1.f}) {
        const Vector2 eye{head.x + side * 7.5f, head.y};
        if (look.patch != look.wool) canvas.Fill(Ellipse({eye.x, eye.y + 1}, {5.5f, 7}, side * -25), Hex(look.patch));
        if (look.eyeWhites) canvas.Fill(Circle(eye, 5), Color::White());
        canvas.Fill(Ellipse(eye, {3.6f, 4.5f}), Hex(0x231C2A));
        canvas.Fill(Circle({eye.x - 1.2f, eye.y - 1.8f}, 1.6f), Color::White());
        canvas.Fill(Ellipse({head.x + side * 13, head.y + 7}, {4, 2.6f}), Hex(0xFF6F93), 0.45f);
    }
}

void PaintNose(Canvas& canvas, const Look& look, Vector2 head) {
    const Color dark = Hex(0x3A2630);
    if (look.muzzle != look.face) canvas.Fill(Ellipse({head.x, head.y + 9}, {9.5f, 6.5f}), Hex(look.muzzle));
    if (look.nose == Nose::Snout || look.nose == Nose::Tusks) {
        const Vector2 snout{head.x, head.y + 9};
        canvas.Fill(Ellipse(snout, {9, 6.2f}), Shade(Hex(look.muzzle), 0.82f));
        canvas.Fill(Ellipse(snout, {7.8f, 5.1f}), Hex(look.muzzle));
        for (const float side : {-1.f, 1.f}) canvas.Fill(Ellipse({snout.x + side * 3, snout.y}, {1.5f, 2.4f}), dark);
        if (look.nose == Nose::Tusks) {
            for (const float side : {-1.f, 1.f}) {
                const Shape tusk = Polygon({{head.x + side * 7, head.y + 13},
                                            {head.x + side * 11.5f, head.y + 13},
                                            {head.x + side * 12.5f, head.y + 5}});
                Outlined(canvas, tusk, Solid(Hex(0xFFFBEF)), Ink(), 1);
            }
        }
        return;
    }
    canvas.Fill(Ellipse({head.x, head.y + 6.5f}, {3.6f, 2.5f}), dark);
    canvas.Fill(Arc({head.x - 2.2f, head.y + 8.5f}, 2.2f, 1.3f, 20, 160), dark);
    canvas.Fill(Arc({head.x + 2.2f, head.y + 8.5f}, 2.2f, 1.3f, 20, 160), dark);
    if (look.nose == Nose::Ring) canvas.Fill(Arc({head.x, head.y + 10}, 4.5f, 1.8f, 10, 170), Hex(0xF2C14E));
}

void PaintPips(Canvas& canvas, int size, Vector2 body, float radius) {
    const float spacing = 9.5f;
    const float y = body.y + radius * 0.5f;
    for (int i = 0; i < size; ++i) {
        const Vector2 at{body.x + (float(i) - float(size - 1) / 2) * spacing, y};
        Outlined(canvas, Circle(at, 3.4f), Gloss(at, 3.4f, Hex(0xFFC531)), Ink(), 1.4f);
    }
}

constexpr Vector2 kHead{64, 36};
constexpr Vector2 kBody{64, 80};

// Outline of every part first, then the fills in order; parts that stand in front of others
// (head, tuft) also get their own rim.
void PaintParts(Canvas& canvas, const std::vector<Part>& parts, Color ink) {
    for (const Part& part : parts) canvas.Fill(Grown(part.shape, kRim), ink);
    for (const Part& part : parts) {
        if (part.ownRim) canvas.Fill(Grown(part.shape, kRim * 0.6f), ink);
        canvas.Fill(part.shape, part.paint);
    }
}

Color InkOf(const Look& look) { return Mix(Shade(Hex(look.wool), 0.35f), Ink(), 0.6f); }

// The fleece, hooves and tail with its shadow and size pips, head end up.
Canvas PaintBody(const Look& look, int size) {
    Canvas canvas(kSide, kSide);
    const float radius = 27.f + 3.f * float(size);
    canvas.Glow(Ellipse({kBody.x, kBody.y + 3}, {radius * 0.95f, radius * 0.9f}), Color{0, 0, 0, 0.2f}, 7);
    PaintParts(canvas, BodyParts(look, size, kBody, radius), InkOf(look));
    PaintFleece(canvas, look, kBody, radius);
    PaintPips(canvas, size, kBody, radius);
    return canvas;
}

// The head is always upright so that both sides' sheep look at the player.
void PaintHead(Canvas& canvas, const Look& look, Vector2 head) {
    PaintParts(canvas, HeadParts(look, head), InkOf(look));
    PaintEyes(canvas, look, head);
    PaintNose(canvas, look, head);
}

// One side's sheep: the opponent's is the same fleece turned round, with the upright head in
// front at the bottom.
Canvas PaintSide(const Look& look, int size, bool enemy) {
    Canvas canvas = PaintBody(look, size);
    if (enemy) canvas.FlipVertical();
    Canvas head(kSide, kSide);
    PaintHead(head, look, kHead);
    canvas.Draw(head, 0, enemy ? kSide - 2 * int(kHead.y) : 0);
    return canvas;
}

// Both sides, each painted (and recorded) at its first use: a match shows two skins of nine.
std::shared_ptr<const std::array<SpriteRef, 2>> BothSides(const Look& look, int size) {
    const std::string name = std::to_string(size);
    // The name is the size digit the queue reads back; the source says whose sheep it is.
    const std::string source = "sheep/" + std::string(look.skin) + "/";
    const auto side = [&](bool enemy) {
        return Canvas::Recorded(name, source + (enemy ? "enemy/" : "self/") + name, kSide, kSide,
                                [look, size, enemy] { return PaintSide(look, size, enemy); });
    };
    return std::make_shared<const std::array<SpriteRef, 2>>(std::array{side(false), side(true)});
}

}  // namespace

const std::vector<std::string>& SheepSkins() {
    static const std::vector<std::string> skins = [] {
        std::vector<std::string> names;
        for (const Look& look : kLooks) names.emplace_back(look.skin);
        return names;
    }();
    return skins;
}

SpriteRef SheepSprite(const std::string& skin, int size, bool enemy) {
    const Look& look = LookOf(skin);
    CheckSize(size);
    const auto sides = Cached<std::array<SpriteRef, 2>>("sheep/" + skin + "/" + std::to_string(size),
                                                        [&] { return BothSides(look, size); });
    return (*sides)[enemy ? 1 : 0];
}

SpriteRef SheepHintSprite(const std::string& skin, int size) {
    const SpriteRef sheep = SheepSprite(skin, size, false);
    return Picture("hint/" + skin + "/" + std::to_string(size), [&] {
        auto ghost = std::make_shared<Sprite>();
        ghost->name = sheep->name;
        ghost->source = "hint/" + skin + "/" + std::to_string(size);
        ghost->width = sheep->width;
        ghost->height = sheep->height;
        ghost->paint = [sheep](std::vector<uint8_t>& out) {
            out = sheep->Pixels();
            // A pale, see-through copy: bright enough to read on grass, faint enough to say "not yet".
            for (uint8_t *px = out.data(), *end = px + out.size(); px < end; px += 4) {
                px[0] = uint8_t((px[0] + 2 * 255) / 3);
                px[1] = uint8_t((px[1] + 2 * 255) / 3);
                px[2] = uint8_t((px[2] + 2 * 255) / 3);
                px[3] = uint8_t(px[3] * 55 / 100);
            }
        };
        return SpriteRef(ghost);
    });
}

}  // namespace wl::art
