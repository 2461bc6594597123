#include "platform/render/PageTyping.h"

namespace wl::page_typing {

// The desktop's input method speaks to SDL directly.
void Follow(bool) {}
void Place(int, int, int, int) {}

}  // namespace wl::page_typing
