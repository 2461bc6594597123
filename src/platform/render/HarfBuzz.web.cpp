// The browser's stand-in for the few HarfBuzz calls the text layer makes (the page carries no
// HarfBuzz): one glyph per code point from FreeType, at FreeType's advance, no ligatures, no
// joining, no mark placement. Joiners and variation selectors get no glyph, as HarfBuzz hides them.
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <vector>

struct hb_font_t {
    FT_Face face = nullptr;
};

struct hb_buffer_t {
    std::vector<hb_codepoint_t> points;
    std::vector<unsigned> clusters;  // index of each point in the caller's text
    hb_direction_t direction = HB_DIRECTION_INVALID;
    std::vector<hb_glyph_info_t> infos;
    std::vector<hb_glyph_position_t> positions;
};

namespace {

bool DefaultIgnorable(hb_codepoint_t cp) {
    return cp == 0x00AD || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2060 && cp <= 0x2064) ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF || (cp >= 0xE0000 && cp <= 0xE0FFF);
}

// 26.6 pixels of the glyph's advance at the face's current size (or its fixed strike).
hb_position_t Advance(FT_Face face, FT_UInt glyph) {
    const FT_Int32 flags = FT_HAS_COLOR(face) ? FT_LOAD_COLOR : FT_LOAD_DEFAULT;
    if (FT_Load_Glyph(face, glyph, flags) != 0) return 0;
    return static_cast<hb_position_t>(face->glyph->advance.x);
}

}  // namespace

extern "C" {

hb_font_t* hb_ft_font_create_referenced(FT_Face face) { return new hb_font_t{face}; }
void hb_ft_font_changed(hb_font_t*) {}  // advances are read from the face's size when shaping
void hb_font_destroy(hb_font_t* font) { delete font; }

hb_buffer_t* hb_buffer_create(void) { return new hb_buffer_t; }
void hb_buffer_destroy(hb_buffer_t* buffer) { delete buffer; }

void hb_buffer_clear_contents(hb_buffer_t* buffer) { *buffer = hb_buffer_t{}; }

void hb_buffer_add_codepoints(hb_buffer_t* buffer, const hb_codepoint_t* text, int length, unsigned int offset,
                              int itemLength) {
    if (itemLength < 0) itemLength = static_cast<int>(static_cast<unsigned>(length) - offset);
    for (int i = 0; i < itemLength; ++i) {
        buffer->points.push_back(text[offset + static_cast<unsigned>(i)]);
        buffer->clusters.push_back(offset + static_cast<unsigned>(i));
    }
}

void hb_buffer_set_direction(hb_buffer_t* buffer, hb_direction_t direction) { buffer->direction = direction; }
void hb_buffer_set_script(hb_buffer_t*, hb_script_t) {}
void hb_buffer_guess_segment_properties(hb_buffer_t* buffer) {
    if (buffer->direction == HB_DIRECTION_INVALID) buffer->direction = HB_DIRECTION_LTR;
}

void hb_shape(hb_font_t* font, hb_buffer_t* buffer, const hb_feature_t*, unsigned int) {
    buffer->infos.clear();
    buffer->positions.clear();
    for (size_t i = 0; i < buffer->points.size(); ++i) {
        if (DefaultIgnorable(buffer->points[i])) continue;
        hb_glyph_info_t info{};
        info.codepoint = FT_Get_Char_Index(font->face, buffer->points[i]);
        info.cluster = buffer->clusters[i];
        hb_glyph_position_t position{};
        position.x_advance = Advance(font->face, info.codepoint);
        buffer->infos.push_back(info);
        buffer->positions.push_back(position);
    }
    // HarfBuzz hands a right-to-left run over in drawing order.
    if (buffer->direction == HB_DIRECTION_RTL) {
        std::ranges::reverse(buffer->infos);
        std::ranges::reverse(buffer->positions);
    }
}

hb_glyph_info_t* hb_buffer_get_glyph_infos(hb_buffer_t* buffer, unsigned int* length) {
    if (length) *length = static_cast<unsigned>(buffer->infos.size());
    return buffer->infos.data();
}

hb_glyph_position_t* hb_buffer_get_glyph_positions(hb_buffer_t* buffer, unsigned int* length) {
    if (length) *length = static_cast<unsigned>(buffer->positions.size());
    return buffer->positions.data();
}

// Every code point reads as common script, so a run is cut only by font and level.
hb_unicode_funcs_t* hb_unicode_funcs_get_default(void) { return nullptr; }
hb_script_t hb_unicode_script(hb_unicode_funcs_t*, hb_codepoint_t) { return HB_SCRIPT_COMMON; }

}  // extern "C"
