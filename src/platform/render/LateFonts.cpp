#include "platform/render/LateFonts.h"

namespace wl::late_fonts {

// The desktop reads its fonts from the system's folders: what is missing there stays missing.
LateFontBook* Book() { return nullptr; }

}  // namespace wl::late_fonts
