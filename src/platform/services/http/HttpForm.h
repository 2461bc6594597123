#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wl {

/// `text` percent-encoded for a query or a form body: RFC 3986 unreserved characters and those in
/// `alsoKept` stay as they are.
std::string UrlEncode(const std::string& text, std::string_view alsoKept = "");

/// A form body "k1=v1&k2=v2" with every key and value percent-encoded.
std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace wl
