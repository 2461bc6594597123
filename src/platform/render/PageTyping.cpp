#include "platform/render/PageTyping.h"

namespace wl::page_typing {

// The desktop's input method speaks to SDL directly.
void Follow(bool) {}

}  // namespace wl::page_typing
