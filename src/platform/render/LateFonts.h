#pragma once
#include "platform/render/LateFontBook.h"

namespace wl::late_fonts {

/// This build's fonts fetched on first need: the browser page fetches its large fonts (CJK,
/// colour emoji, the bigger scripts) the first time a character needs one, so its first download
/// stays small. Null on the desktop, where every font is on disk and none is late.
LateFontBook* Book();

}  // namespace wl::late_fonts
