#include "scenes/home/HomeSlots.h"

namespace wl::home {

// The rating and update prompts still live with the ad objects; nothing of theirs on this screen yet.
void BuildPromptSlot(GameObject*, HomeManager*) {}

}  // namespace wl::home
