#include "platform/services/DatabaseRoot.h"

#include <algorithm>

namespace wl {

DatabaseReference DatabaseReference::Child(std::string_view name) const {
    DatabaseReference child = *this;
    // Empty segments would make "a//b", which neither a REST server nor a directory reads as meant.
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        if (end > start) {
            if (!child.path.empty()) child.path += '/';
            child.path.append(name.substr(start, end - start));
        }
        start = end + 1;
    }
    return child;
}

std::string DatabaseReference::Location() const { return path.empty() ? baseUrl : baseUrl + "/" + path; }

}  // namespace wl
