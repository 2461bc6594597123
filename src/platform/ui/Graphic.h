#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Sprite.h"

namespace wl {

/// Anything drawn in the UI: a colour and whether it catches the pointer (blocking what is below).
class Graphic : public Component {
public:
    Color color = Color::White();
    /// When true, a press on this graphic is caught here and does not reach buttons below it.
    bool raycastTarget = false;
};

/// How a filled image shows its fill amount.
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A picture (or a plain colour when there is none), optionally filled by a fraction.
class Image : public Graphic {
    WL_COMPONENT(Image)
public:
    enum class Type { Simple, Filled, Sliced };
    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// 0 … 1; only drawn partially when type is Filled.
    float fillAmount = 1;
    bool preserveAspect = false;
    /// Sliced: the sprite's outer `sliceBorder` pixels keep their size in canvas units (so round
    /// corners stay round on any size) while its edges and middle stretch.
    float sliceBorder = 0;
};

/// Where text sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// How a text fits its rectangle's width (a zero width never limits it).
enum class TextFit {
    /// Titles and bodies: lines wrap inside the width, and the text shrinks (down to the minimum
    /// size, then its last line ends in "…") when the lines are taller than the rectangle.
    Wrap,
    /// Names: one line that shrinks down to the minimum size and is then cut with "…".
    Line,
    /// Ranks, scores, counters: one line that shrinks until it fits, never cut or wrapped.
    Number,
};

/// A line (or lines, split at "\n") of text, shaped and in reading order, in DejaVu with the
/// Noto fonts for the scripts and emoji it lacks. Right-to-left text reads its alignment's left
/// and right mirrored (a left-aligned Arabic name starts at the right).
class Text : public Graphic {
    WL_COMPONENT(Text)
public:
    std::string text;
    int fontSize = 32;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    TextFit fit = TextFit::Wrap;
    /// The smallest size shrinking may reach; 0 means half the font size.
    int minFontSize = 0;
};

/// A soft outline drawn behind the text or image on the same object.
class Outline : public Component {
    WL_COMPONENT(Outline)
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{2, -2};
};

/// Fades a subtree and decides whether it takes part in pointer hits.
class CanvasGroup final : public Component {
    WL_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace wl
