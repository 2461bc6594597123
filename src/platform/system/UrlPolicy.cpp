#include "platform/system/UrlPolicy.h"

#include <algorithm>
#include <cctype>

namespace wl {

namespace {

constexpr std::string_view kSchemes[] = {"http://", "https://", "market://"};

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool IsPrintable(std::string_view url) {
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    const bool allowedScheme = std::any_of(std::begin(kSchemes), std::end(kSchemes), [url](std::string_view scheme) {
        return url.size() > scheme.size() && StartsWithIgnoringCase(url, scheme);
    });
    return allowedScheme && IsPrintable(url);
}

}  // namespace wl
