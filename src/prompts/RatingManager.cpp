#include "prompts/RatingManager.h"

#include "platform/core/Debug.h"

namespace wl {

void RatingManager::ShowTheReview() { Debug::Log("in-app review is not available on this platform"); }

}  // namespace wl
