#include "platform/services/database/DatabaseRoot.h"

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

namespace wl {

bool IsValidDatabaseKey(std::string_view key) {
    if (key.empty() || key.size() > 768) return false;
    return std::ranges::none_of(key, [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F || c == '.' || c == '$' || c == '#' || c == '[' || c == ']' || c == '/';
    });
}

}  // namespace wl
