/*
 * Holds one process-wide pointer to the services, without owning them: Get returns what Provide
 * last stored, null before that.
 */
#include "platform/services/ServiceLocator.h"

#include "platform/core/ProcessState.h"

namespace wl::ServiceLocator {

namespace {
Services* g_services = nullptr;
[[maybe_unused]] const bool kTracked = ProcessState::Track(g_services);
}  // namespace

void Provide(Services* services) { g_services = services; }
Services* Get() { return g_services; }

}  // namespace wl::ServiceLocator
