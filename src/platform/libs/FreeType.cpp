// FreeType, loaded when a window first draws text (a headless run never does).
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/libs/OnFirstUse.h"

namespace {
// The function-local static is built on the first call, and C++ makes that construction happen
// once even when threads race. The forwards below share this one library object.
wl::LibraryOnFirstUse& FreeType() {
    static wl::LibraryOnFirstUse library("libfreetype.so.6");
    return library;
}
// Any non-zero FT_Error means failure, so callers that check the result handle an absent library
// like any other FreeType error.
constexpr FT_Error kMissing = FT_Err_Cannot_Open_Resource;
}  // namespace

// The last argument is the answer when the library cannot be had. FT_Get_Char_Index returns an
// index and not an error, so its fallback is 0, FreeType's index for a missing glyph.
WL_FORWARD(FreeType, FT_Error, FT_Init_FreeType, (FT_Library * library), (library), kMissing)
WL_FORWARD(FreeType, FT_Error, FT_Done_FreeType, (FT_Library library), (library), kMissing)
WL_FORWARD(FreeType, FT_Error, FT_New_Face, (FT_Library library, const char* path, FT_Long index, FT_Face* face),
           (library, path, index, face), kMissing)
WL_FORWARD(FreeType, FT_Error, FT_Done_Face, (FT_Face face), (face), kMissing)
WL_FORWARD(FreeType, FT_Error, FT_Select_Size, (FT_Face face, FT_Int strike), (face, strike), kMissing)
WL_FORWARD(FreeType, FT_Error, FT_Set_Pixel_Sizes, (FT_Face face, FT_UInt width, FT_UInt height), (face, width, height),
           kMissing)
WL_FORWARD(FreeType, FT_UInt, FT_Get_Char_Index, (FT_Face face, FT_ULong code), (face, code), 0)
WL_FORWARD(FreeType, FT_Error, FT_Load_Glyph, (FT_Face face, FT_UInt glyph, FT_Int32 flags), (face, glyph, flags),
           kMissing)
WL_FORWARD(FreeType, FT_Error, FT_Render_Glyph, (FT_GlyphSlot slot, FT_Render_Mode mode), (slot, mode), kMissing)
