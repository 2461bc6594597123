#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace wl {

class LateFontBook;

/// Where the chain's font files are: below `root` (empty: the system's folders), and which of
/// them are fetched on first need (`late`; null: none).
struct FontFiles {
    std::string root;
    LateFontBook* late = nullptr;
    /// The system's folders and this build's late fonts (the browser's; none on the desktop).
    static FontFiles System();
};

/// The fonts text is drawn in: DejaVu first, then Debian's Noto families for the scripts DejaVu
/// lacks (Arabic, Hebrew, the Indic scripts, Thai, CJK, ...) and colour emoji. A font is opened
/// the first time a character needs it, so a Latin-only screen never opens the CJK collection.
class FontChain {
public:
    /// One opened font at the size it was last set to.
    struct Font {
        FT_Face face = nullptr;
        hb_font_t* shaper = nullptr;
        /// Colour bitmaps at one fixed size (the emoji font): drawn scaled by `scale`.
        bool color = false;
        float scale = 1;
        std::string family;
    };

    explicit FontChain(FontFiles files = FontFiles::System());
    ~FontChain();
    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

    /// The font of the chain for one grapheme cluster (its code points, in order), in bold or
    /// regular: the emoji font first for an emoji, then the first font that has every visible
    /// code point. -1 when no font has it (the first font then shows its missing-glyph box).
    int FontFor(const std::vector<uint32_t>& cluster, bool bold);
    /// Whether `font` draws `codePoint`.
    bool Has(int font, uint32_t codePoint);
    /// `font` set to `pixelSize` (line height of the text), or null when it cannot be opened.
    Font* Sized(int font, int pixelSize);
    /// The chain's first font in bold or regular: the one whose metrics place the lines.
    int Primary(bool bold) const { return bold ? 1 : 0; }
    /// False when not even the first font opens (logged): no text can be drawn.
    bool usable();
    /// Whether a font fetched on first need (the browser's large fonts) has arrived since the
    /// last call: texts laid out before it may now be drawn in it.
    bool FontsArrived();

private:
    struct Slot;
    Font* Open(int font);
    std::string PathOf(int font) const;

    FontFiles files_;
    FT_Library library_ = nullptr;
    std::vector<std::unique_ptr<Slot>> slots_;
};

}  // namespace wl
