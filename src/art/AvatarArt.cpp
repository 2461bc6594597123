/*
 * Paints square portraits from a handful of shapes. RollLook turns dice draws into a Look, a set
 * of table indices and choices, and PaintAvatar turns a Look into a canvas; the candidate list and
 * the account avatar both take this path, while the two default avatars are plain silhouettes. The
 * defaults and the candidate list are kept in the art cache, but AccountAvatar paints anew on each
 * call. Since looks come from seeded dice, the order of draws and the order and length of the
 * tables decide which face a name gets.
 */
#include <array>
#include <set>
#include <tuple>

#include "art/ArtKit.h"
#include "art/AvatarNames.h"
#include "art/Dice.h"
#include "art/Pictures.h"

// Avatars of the made-up online players: a coloured tile with a smiling bust, varied by tile
// colour, skin tone, hair or hat, eyes, mouth and glasses.
namespace wl::art {
namespace {

// The painters below use plain pixel coordinates made for this side, with y growing downward, so a
// different side would need the shapes placed again.
constexpr int kSide = 96;
constexpr int kCandidates = 100;
constexpr float kRim = 2.5f;
constexpr Vector2 kHead{48, 46};
constexpr float kHeadRadius = 21;

constexpr uint32_t kTiles[] = {0xFFB5A7, 0xFFD58A, 0xB8E986, 0x8FD8F0, 0xA9B8FF, 0xD7A8FF,
                               0xFF9EC7, 0x7FD6C2, 0xFFE27A, 0xC7CED9, 0xF7A072, 0x9AD0FF};
constexpr uint32_t kSkins[] = {0xFFE0C4, 0xF5C9A0, 0xE3A877, 0xC58A5C, 0x9B6641, 0x6E4630};
constexpr uint32_t kHairs[] = {0x2E2320, 0x5A3A22, 0x9A5B2E, 0xE8C06A, 0xD9534F, 0x6C7BD9, 0xEDEAE2, 0xFF8FC1};
constexpr uint32_t kShirts[] = {0x3F9BFF, 0xFF5E5B, 0x5BD45A, 0xFFC83A, 0x8E6CE0, 0x2E3A59, 0xFF8A3D, 0x2BB3A0};

// RollLook casts a drawn number to these enumerations, so their values must run from 0 without
// gaps, and a new entry is drawn only once the matching range there is raised.
enum class Hair { Short, Long, Spiky, Bun, Curly, Beanie, Cap, Mohawk, Bald };
enum class Eyes { Dots, Happy, Big, Wink };
enum class Mouth { Smile, Grin, Small, Smirk };

struct Look {
    int tile, skin, hairColour, shirt;
    Hair hair;
    Eyes eyes;
    Mouth mouth;
    bool glasses;

    // Hair colour counts even where it isn't seen: two bald looks that differ only in it have
    // different keys.
    auto Key() const { return std::tuple(tile, skin, hairColour, shirt, int(hair), int(eyes), int(mouth), glasses); }
};

Look RollLook(Dice& dice) {
    Look look{};
    look.tile = dice.Range(0, int(std::size(kTiles)));
    look.skin = dice.Range(0, int(std::size(kSkins)));
    look.hairColour = dice.Range(0, int(std::size(kHairs)));
    look.shirt = dice.Range(0, int(std::size(kShirts)));
    // The upper bound is exclusive: 0 … 8 covers Short to Bald.
    look.hair = Hair(dice.Range(0, 9));
    look.eyes = Eyes(dice.Range(0, 4));
    look.mouth = Mouth(dice.Range(0, 4));
    // One value in five, so about a fifth of the looks wear glasses.
    look.glasses = dice.Range(0, 5) == 0;
    return look;
}

// Keeps shape and paint together until all parts are known, because PaintAvatar goes over the list
// twice.
struct Part {
    Shape shape;
    Paint paint;
};

// A disc centred 2 pixels above the head's centre, cut off at `bottom`. For short hair the radius
// is 24 around y 44, so it covers y 20 to 38 and leaves the face free.
Shape Cap(float radius, float bottom) {
    return Intersect(Circle({kHead.x, kHead.y - 2}, radius), RoundRect({0, 0, kSide, bottom}, 0));
}

// Hair behind the head (long hair) goes before the head, the rest after it.
void AddHair(std::vector<Part>& back, std::vector<Part>& front, const Look& look) {
    const Color hair = Hex(kHairs[look.hairColour]);
    // Three places on from the shirt, wrapping round: shirt 6 gives (6 + 3) % 8 = 1. With eight
    // colours the hat can't have the same entry as the shirt.
    const Color hat = Hex(kShirts[(look.shirt + 3) % int(std::size(kShirts))]);
    const Paint hairPaint = Gloss(kHead, kHeadRadius, hair);
    switch (look.hair) {
        case Hair::Short:
            front.push_back({Union(Cap(kHeadRadius + 3, 38), Polygon({{30, 32}, {58, 28}, {40, 44}})), hairPaint});
            break;
        case Hair::Long:
            back.push_back({RoundRect({24, 30, 72, 80}, 16), hairPaint});
            front.push_back({Cap(kHeadRadius + 3, 36), hairPaint});
            break;
        case Hair::Spiky:
            front.push_back(
                {Union(Cap(kHeadRadius + 2, 36),
                       Polygon(
                           {{26, 36}, {30, 16}, {38, 26}, {44, 10}, {52, 24}, {60, 12}, {64, 26}, {72, 18}, {70, 36}})),
                 hairPaint});
            break;
        case Hair::Bun: front.push_back({Union(Cap(kHeadRadius + 2, 36), Circle({48, 18}, 10)), hairPaint}); break;
        case Hair::Curly: {
            // Seven overlapping discs follow, from x 26 to 69.8, alternately at y 30 and 24, which
            // gives the cap a bumpy edge.
            Shape curls = Cap(kHeadRadius + 1, 34);
            for (int i = 0; i <= 6; ++i)
                curls = Union(curls, Circle(Vector2{26.f + float(i) * 7.3f, i % 2 ? 24.f : 30.f}, 8));
            front.push_back({curls, hairPaint});
            break;
        }
        case Hair::Beanie:
            front.push_back({Union(Cap(kHeadRadius + 3, 36), Circle({48, 16}, 6)), Gloss(kHead, kHeadRadius, hat)});
            front.push_back({RoundRect({25, 30, 71, 40}, 5), Shade(hat, 0.85f)});
            break;
        case Hair::Cap:
            front.push_back(
                {Union(Cap(kHeadRadius + 2, 36), Ellipse({62, 35}, {16, 5}, 8)), Gloss(kHead, kHeadRadius, hat)});
            break;
        case Hair::Mohawk: front.push_back({RoundRect({42, 14, 54, 36}, 6), hairPaint}); break;
        case Hair::Bald: break;
    }
}

void PaintEyes(Canvas& canvas, const Look& look) {
    const Color dark = Hex(0x2A2030);
    for (const float side : {-1.f, 1.f}) {
        const Vector2 eye{kHead.x + side * 8, kHead.y + 1};
        // A wink shuts only the eye on the right of the picture.
        const bool closed = look.eyes == Eyes::Happy || (look.eyes == Eyes::Wink && side > 0);
        if (closed) {
            canvas.Fill(Arc({eye.x, eye.y + 2}, 4, 2.4f, 200, 340), dark);
        } else if (look.eyes == Eyes::Big) {
            canvas.Fill(Ellipse(eye, {3.4f, 4.4f}), dark);
            canvas.Fill(Circle({eye.x - 1, eye.y - 1.6f}, 1.3f), Color::White());
        } else {
            canvas.Fill(Circle(eye, 2.6f), dark);
        }
        if (look.glasses) canvas.Fill(Ring(eye, 6.5f, 2.2f), Hex(0x2A2030));
    }
    // The bridge: rings of radius 6.5 around x 40 and 56 reach to 46.5 and 49.5, and this stroke
    // from 46 to 50 joins them.
    if (look.glasses) canvas.Fill(Stroke({{kHead.x - 2, kHead.y}, {kHead.x + 2, kHead.y}}, 2.2f), dark);
}

void PaintMouth(Canvas& canvas, const Look& look) {
    const Color dark = Hex(0x6A2A22);
    const Vector2 m{kHead.x, kHead.y + 9};
    switch (look.mouth) {
        case Mouth::Smile: canvas.Fill(Arc({m.x, m.y - 3}, 7, 2.4f, 25, 155), dark); break;
        case Mouth::Grin:
            canvas.Fill(Intersect(Circle({m.x, m.y}, 7), RoundRect({m.x - 7, m.y, m.x + 7, m.y + 7}, 0)), dark);
            // The tongue is cut by a circle slightly smaller than the mouth's, so a dark edge
            // remains around it.
            canvas.Fill(Intersect(Circle({m.x, m.y + 6}, 4), Circle({m.x, m.y}, 6.5f)), Hex(0xFF8A96));
            break;
        case Mouth::Small: canvas.Fill(Ellipse({m.x, m.y + 1}, {2.6f, 2.2f}), dark); break;
        case Mouth::Smirk: canvas.Fill(Arc({m.x + 3, m.y - 4}, 6, 2.4f, 30, 120), dark); break;
    }
    // The blush belongs to every look, whichever mouth was drawn.
    for (const float side : {-1.f, 1.f})
        canvas.Fill(Ellipse({kHead.x + side * 13, kHead.y + 7}, {3.5f, 2.2f}), Hex(0xFF7A8C), 0.45f);
}

Canvas PaintAvatar(const Look& look) {
    Canvas canvas(kSide, kSide);
    const Color tile = Hex(kTiles[look.tile]);
    canvas.Fill(RoundRect({0, 0, kSide, kSide}, 18),
                Radial({36, 28}, 90, Mix(tile, Color::White(), 0.35f), Shade(tile, 0.9f)));
    const Color skin = Hex(kSkins[look.skin]);
    std::vector<Part> back, front;
    AddHair(back, front, look);
    std::vector<Part> parts = back;
    // The shoulders are centred below the canvas's lower edge, so only the top of the ellipse,
    // from y 76 down, is seen.
    parts.push_back({Ellipse({48, 102}, {34, 26}), Gloss({48, 96}, 30, Hex(kShirts[look.shirt]))});
    parts.push_back({RoundRect({41, 60, 55, 80}, 5), Shade(skin, 0.9f)});
    for (const float side : {-1.f, 1.f})
        parts.push_back({Circle({kHead.x + side * kHeadRadius, kHead.y + 3}, 5), skin});
    parts.push_back({Circle(kHead, kHeadRadius), Gloss(kHead, kHeadRadius, skin)});
    // Front hair and hats go last so that they cover the head and ears; the back list came first
    // for the opposite reason.
    parts.insert(parts.end(), front.begin(), front.end());
    // All rims are painted before any fill. Fills then hide the rims where parts overlap, leaving
    // one line around the whole figure; outlining part by part would draw lines across the neck
    // and under the hair.
    for (const Part& part : parts) canvas.Fill(Grown(part.shape, kRim), Ink());
    for (const Part& part : parts) canvas.Fill(part.shape, part.paint);
    // The face has to follow the fills, or the head would cover it.
    PaintEyes(canvas, look);
    PaintMouth(canvas, look);
    return canvas;
}

// Head and shoulders are one joined shape in a single colour, so no seam shows between them.
SpriteRef PaintDefault(const std::string& name, Color tile, Color figure) {
    Canvas canvas(kSide, kSide);
    canvas.Fill(RoundRect({0, 0, kSide, kSide}, 18),
                Radial({36, 28}, 90, Mix(tile, Color::White(), 0.3f), Shade(tile, 0.85f)));
    canvas.Fill(Union(Circle({48, 40}, 18), Ellipse({48, 96}, {32, 30})), figure);
    return canvas.ToSprite(name);
}

}  // namespace

SpriteRef AvatarDefaultPlayer() {
    return Picture("defaultPlayer", [] { return PaintDefault("defaultPlayer", Hex(0x3F9BFF), Hex(0xEAF4FF)); });
}

SpriteRef AvatarDefaultEnemy() {
    return Picture("defaultEnemy", [] { return PaintDefault("defaultEnemy", Hex(0xFF5E5B), Hex(0xFFECEA)); });
}

SpriteRef AccountAvatar(const std::string& displayName) {
    uint32_t seed = 2166136261u;  // FNV-1a: the same look for the same name on every machine
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the seed from one platform to another.
    for (const char c : displayName) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    Dice dice(seed);
    return PaintAvatar(RollLook(dice)).ToSprite("accountAvatar");
}

// The reference points into the vector held by the art cache. To keep a picture beyond a clearing
// of the cache, copy its SpriteRef.
const std::vector<SpriteRef>& CandidateAvatars() {
    return *Cached<std::vector<SpriteRef>>("avatars", [] {
        auto avatars = std::make_shared<std::vector<SpriteRef>>();
        Dice dice(99);
        // Looks already given out are rolled again. The tables allow over a million combinations
        // for a hundred names, so the retry loop ends quickly.
        std::set<decltype(Look{}.Key())> used;
        for (const std::string& name : CandidateNames(kCandidates)) {
            // The recorded painter below captures this by value, because it may run after the loop
            // has moved on.
            Look look = RollLook(dice);
            while (!used.insert(look.Key()).second) look = RollLook(dice);
            // Recorded when first shown: a match draws one portrait of the hundred.
            avatars->push_back(Canvas::Recorded(name, "", kSide, kSide, [look] { return PaintAvatar(look); }));
        }
        return std::shared_ptr<const std::vector<SpriteRef>>(avatars);
    });
}

}  // namespace wl::art
