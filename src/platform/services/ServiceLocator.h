#pragma once

namespace wl {

struct Services;

/// Where game components reach the outside services the application made at start-up.
/// Absent (nullptr) in tests that do not provide any; callers then skip the service.
namespace ServiceLocator {
void Provide(Services* services);
Services* Get();
}  // namespace ServiceLocator

}  // namespace wl
