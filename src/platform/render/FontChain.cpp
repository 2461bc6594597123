#include "platform/render/FontChain.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <unictype.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/render/LateFonts.h"

namespace wl {

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/";
constexpr const char* kNotoCjk = "/usr/share/fonts/opentype/noto/";

using Range = std::pair<uint32_t, uint32_t>;

// One family of the chain. `owns` are the ranges it takes over from fonts before it: DejaVu has
// Arabic and Hebrew letters, but Noto's are the ones drawn and joined as their readers expect.
struct Family {
    const char* folder;
    const char* regular;
    const char* bold;  // null: the regular face serves for bold too
    int faceIndex = 0;
    bool emoji = false;
    std::array<Range, 4> owns{};
};

const std::array kFamilies{
    Family{kDejaVu, "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
    Family{kNoto,
           "NotoSansArabic-Regular.ttf",
           "NotoSansArabic-Bold.ttf",
           0,
           false,
           {Range{0x0600, 0x06FF}, Range{0x0750, 0x077F}, Range{0x08A0, 0x08FF}, Range{0xFB50, 0xFEFF}}},
    Family{kNoto,
           "NotoSansHebrew-Regular.ttf",
           "NotoSansHebrew-Bold.ttf",
           0,
           false,
           {Range{0x0590, 0x05FF}, Range{0xFB1D, 0xFB4F}}},
    Family{kNoto, "NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf"},
    Family{kNoto, "NotoSansBengali-Regular.ttf", "NotoSansBengali-Bold.ttf"},
    Family{kNoto, "NotoSansGurmukhi-Regular.ttf", "NotoSansGurmukhi-Bold.ttf"},
    Family{kNoto, "NotoSansGujarati-Regular.ttf", "NotoSansGujarati-Bold.ttf"},
    Family{kNoto, "NotoSansTamil-Regular.ttf", "NotoSansTamil-Bold.ttf"},
    Family{kNoto, "NotoSansTelugu-Regular.ttf", "NotoSansTelugu-Bold.ttf"},
    Family{kNoto, "NotoSansKannada-Regular.ttf", "NotoSansKannada-Bold.ttf"},
    Family{kNoto, "NotoSansMalayalam-Regular.ttf", "NotoSansMalayalam-Bold.ttf"},
    Family{kNoto, "NotoSansSinhala-Regular.ttf", "NotoSansSinhala-Bold.ttf"},
    Family{kNoto, "NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf"},
    Family{kNoto, "NotoSansLao-Regular.ttf", "NotoSansLao-Bold.ttf"},
    Family{kNoto, "NotoSansKhmer-Regular.ttf", "NotoSansKhmer-Bold.ttf"},
    Family{kNoto, "NotoSansMyanmar-Regular.ttf", "NotoSansMyanmar-Bold.ttf"},
    Family{kNoto, "NotoSansGeorgian-Regular.ttf", "NotoSansGeorgian-Bold.ttf"},
    Family{kNoto, "NotoSansArmenian-Regular.ttf", "NotoSansArmenian-Bold.ttf"},
    Family{kNoto, "NotoSansEthiopic-Regular.ttf", "NotoSansEthiopic-Bold.ttf"},
    Family{kNotoCjk, "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"},
    Family{kNoto, "NotoSans-Regular.ttf", "NotoSans-Bold.ttf"},
    Family{kNoto, "NotoSansSymbols-Regular.ttf", "NotoSansSymbols-Bold.ttf"},
    Family{kNoto, "NotoSansSymbols2-Regular.ttf", nullptr},
    Family{kNoto, "NotoSansMath-Regular.ttf", nullptr},
    Family{kNoto, "NotoColorEmoji.ttf", nullptr, 0, true},  // last: it also maps digits for keycaps
};

// Slot i is family i / 2, regular when even and bold when odd.
const Family& FamilyOf(int slot) { return kFamilies[static_cast<size_t>(slot / 2)]; }

// Joiners and variation selectors steer shaping and have no glyph of their own to look for.
bool Invisible(uint32_t cp) { return (cp >= 0x200B && cp <= 0x200F) || cp == 0x2060 || (cp >= 0xFE00 && cp <= 0xFE0F); }

// A cluster drawn as a colour emoji: emoji presentation by default or asked for (U+FE0F), a
// keycap, or a flag's regional indicators; U+FE0E asks for the text form.
bool WantsEmoji(const std::vector<uint32_t>& cluster) {
    if (std::ranges::find(cluster, 0xFE0Eu) != cluster.end()) return false;
    return std::ranges::any_of(cluster, [](uint32_t cp) {
        return cp == 0xFE0F || cp == 0x20E3 || (cp >= 0x1F1E6 && cp <= 0x1F1FF) ||
               uc_is_property_emoji_presentation(cp);
    });
}

bool Owns(const Family& family, uint32_t cp) {
    return std::ranges::any_of(family.owns,
                               [&](const Range& r) { return r.second != 0 && cp >= r.first && cp <= r.second; });
}

}  // namespace

struct FontChain::Slot {
    bool tried = false;
    Font font;
};

FontFiles FontFiles::System() { return {"", late_fonts::Book()}; }

FontChain::FontChain(FontFiles files) : files_(std::move(files)) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        Debug::LogError("cannot start FreeType; text is not drawn");
    }
    slots_.resize(kFamilies.size() * 2);
    for (auto& slot : slots_) slot = std::make_unique<Slot>();
}

FontChain::~FontChain() {
    for (auto& slot : slots_) {
        if (slot->font.shaper) hb_font_destroy(slot->font.shaper);
        if (slot->font.face) FT_Done_Face(slot->font.face);
    }
    if (library_) FT_Done_FreeType(library_);
}

bool FontChain::usable() { return Open(0) != nullptr; }

std::string FontChain::PathOf(int font) const {
    const Family& family = FamilyOf(font);
    return files_.root + family.folder + (font % 2 && family.bold ? family.bold : family.regular);
}

FontChain::Font* FontChain::Open(int font) {
    if (font < 0 || static_cast<size_t>(font) >= slots_.size() || !library_) return nullptr;
    Slot& slot = *slots_[static_cast<size_t>(font)];
    if (!slot.tried) {
        const std::string path = PathOf(font);
        if (files_.late && files_.late->Pending(path)) return nullptr;  // tried again once it has arrived
        slot.tried = true;
        const Family& family = FamilyOf(font);
        FT_Face face = nullptr;
        if (FT_New_Face(library_, path.c_str(), family.faceIndex, &face) != 0) {
            // Only the first font is needed; a missing fallback shows its script as boxes.
            if (font < 2) Debug::LogError("cannot open the font " + path + "; text is not drawn");
            return nullptr;
        }
        slot.font.face = face;
        slot.font.color = family.emoji;
        slot.font.family = face->family_name ? face->family_name : path;
        if (family.emoji && face->num_fixed_sizes > 0) FT_Select_Size(face, 0);
        slot.font.shaper = hb_ft_font_create_referenced(face);
    }
    return slot.font.face ? &slot.font : nullptr;
}

bool FontChain::Has(int font, uint32_t codePoint) {
    const Font* opened = Open(font);
    return opened && FT_Get_Char_Index(opened->face, codePoint) != 0;
}

int FontChain::FontFor(const std::vector<uint32_t>& cluster, bool bold) {
    const auto first = std::ranges::find_if(cluster, [](uint32_t cp) { return !Invisible(cp); });
    if (first == cluster.end()) return Primary(bold);
    const auto covers = [&](int font) {
        return std::ranges::all_of(cluster, [&](uint32_t cp) { return Invisible(cp) || Has(font, cp); });
    };
    const int families = static_cast<int>(kFamilies.size());
    const bool emoji = WantsEmoji(cluster);
    bool fetching = false;  // a font fetched on first need is on its way for this cluster
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < families; ++i) {
            const Family& family = kFamilies[static_cast<size_t>(i)];
            const bool preferred = (emoji && family.emoji) || Owns(family, *first);
            if ((pass == 0) != preferred) continue;
            const int slot = 2 * i + (bold && family.bold ? 1 : 0);
            if (!Open(slot)) {
                if (!fetching && files_.late) fetching = files_.late->Want(PathOf(slot), *first, emoji);
                continue;
            }
            if (covers(slot)) return slot;
        }
    }
    return -1;
}

bool FontChain::FontsArrived() { return files_.late && files_.late->Arrived(); }

FontChain::Font* FontChain::Sized(int font, int pixelSize) {
    Font* opened = Open(font);
    if (!opened) return nullptr;
    if (opened->color) {
        // One fixed strike, scaled to the size asked for.
        const FT_Bitmap_Size& strike = opened->face->available_sizes[0];
        opened->scale = static_cast<float>(pixelSize) / (static_cast<float>(strike.y_ppem) / 64.0f);
        return opened;
    }
    if (opened->face->size->metrics.y_ppem != pixelSize) {
        FT_Set_Pixel_Sizes(opened->face, 0, static_cast<FT_UInt>(pixelSize));
        hb_ft_font_changed(opened->shaper);
    }
    return opened;
}

}  // namespace wl
