#include "platform/services/ServiceLocator.h"

namespace wl::ServiceLocator {

namespace {
Services* g_services = nullptr;
}  // namespace

void Provide(Services* services) { g_services = services; }
Services* Get() { return g_services; }

}  // namespace wl::ServiceLocator
