// HarfBuzz, loaded when a window first draws text (a headless run never does).
#include <hb-ft.h>
#include <hb.h>

#include "platform/libs/OnFirstUse.h"

namespace {
// One library object for all the forwards below, built on the first call; later calls return the
// same reference.
wl::LibraryOnFirstUse& HarfBuzz() {
    static wl::LibraryOnFirstUse library("libharfbuzz.so.0");
    return library;
}
}  // namespace

// Pointer results fall back to null and void calls to nothing, so creating a font or buffer is
// where a caller can notice that the library is absent. The two glyph getters also have to answer
// a count: their fallback first writes 0 through length, if the caller passed one, and then yields
// null through the comma operator. A loop over the glyphs then runs zero times instead of reading
// an unset count. The script lookup answers HB_SCRIPT_UNKNOWN, a valid script value that callers
// can compare as usual.
WL_FORWARD(HarfBuzz, hb_font_t*, hb_ft_font_create_referenced, (FT_Face face), (face), nullptr)
WL_FORWARD(HarfBuzz, void, hb_ft_font_changed, (hb_font_t * font), (font), void())
WL_FORWARD(HarfBuzz, void, hb_font_destroy, (hb_font_t * font), (font), void())
WL_FORWARD(HarfBuzz, hb_buffer_t*, hb_buffer_create, (void), (), nullptr)
WL_FORWARD(HarfBuzz, void, hb_buffer_destroy, (hb_buffer_t * buffer), (buffer), void())
WL_FORWARD(HarfBuzz, void, hb_buffer_clear_contents, (hb_buffer_t * buffer), (buffer), void())
WL_FORWARD(HarfBuzz, void, hb_buffer_add_codepoints,
           (hb_buffer_t * buffer, const hb_codepoint_t* text, int length, unsigned int offset, int itemLength),
           (buffer, text, length, offset, itemLength), void())
WL_FORWARD(HarfBuzz, void, hb_buffer_set_direction, (hb_buffer_t * buffer, hb_direction_t direction),
           (buffer, direction), void())
WL_FORWARD(HarfBuzz, void, hb_buffer_set_script, (hb_buffer_t * buffer, hb_script_t script), (buffer, script), void())
WL_FORWARD(HarfBuzz, void, hb_buffer_guess_segment_properties, (hb_buffer_t * buffer), (buffer), void())
WL_FORWARD(HarfBuzz, void, hb_shape,
           (hb_font_t * font, hb_buffer_t* buffer, const hb_feature_t* features, unsigned int count),
           (font, buffer, features, count), void())
WL_FORWARD(HarfBuzz, hb_glyph_info_t*, hb_buffer_get_glyph_infos, (hb_buffer_t * buffer, unsigned int* length),
           (buffer, length), (length ? * length = 0 : 0, nullptr))
WL_FORWARD(HarfBuzz, hb_glyph_position_t*, hb_buffer_get_glyph_positions, (hb_buffer_t * buffer, unsigned int* length),
           (buffer, length), (length ? * length = 0 : 0, nullptr))
WL_FORWARD(HarfBuzz, hb_unicode_funcs_t*, hb_unicode_funcs_get_default, (void), (), nullptr)
WL_FORWARD(HarfBuzz, hb_script_t, hb_unicode_script, (hb_unicode_funcs_t * funcs, hb_codepoint_t code), (funcs, code),
           HB_SCRIPT_UNKNOWN)
