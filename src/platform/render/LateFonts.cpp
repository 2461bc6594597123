#include "platform/render/LateFonts.h"

namespace wl::late_fonts {

// The desktop reads its fonts from the system's folders: what is missing there stays missing.
bool Pending(const std::string&) { return false; }
bool Want(const std::string&, uint32_t, bool) { return false; }
bool Arrived() { return false; }

}  // namespace wl::late_fonts
