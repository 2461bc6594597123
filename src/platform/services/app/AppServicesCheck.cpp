/*
 * Turns a dependency status into log text; an unlisted value such as 7 becomes "status 7".
 */
#include "platform/services/app/AppServicesCheck.h"

namespace wl {

std::string DependencyStatusName(int status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::Unavailable: return "Unavailable";
        default: return "status " + std::to_string(status);
    }
}

}  // namespace wl
