/*
 * Checks whether an address has an accepted form and turns store links into web addresses.
 * DesktopAddress does no checking of its own, so IsOpenableUrl has to come first.
 */
#include "platform/system/UrlPolicy.h"

#include <algorithm>
#include <cctype>

namespace wl {

namespace {

constexpr std::string_view kSchemes[] = {"http://", "https://", "market://"};

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // The size test guards std::equal, which reads as many characters of `text` as `prefix` has.
    // The casts matter because std::tolower is undefined for negative values other than EOF.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool IsPrintable(std::string_view url) {
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // 0x20 is the space. Bytes from 0x80 up pass, so unescaped UTF-8 is accepted.
        return byte <= 0x20 || byte == 0x7f;
    });
}

constexpr std::string_view kMarket = "market://";
constexpr std::string_view kStoreDetails = "details?";

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    const bool allowedScheme = std::any_of(std::begin(kSchemes), std::end(kSchemes), [url](std::string_view scheme) {
        return url.size() > scheme.size() && StartsWithIgnoringCase(url, scheme);
    });
    return allowedScheme && IsPrintable(url);
}

std::string DesktopAddress(std::string_view url) {
    if (!StartsWithIgnoringCase(url, kMarket)) return std::string(url);
    const std::string_view rest = url.substr(kMarket.size());
    // "details?id=X" is an app's page; any other store path ("search?q=…") sits under the store.
    const std::string_view prefix =
        rest.starts_with(kStoreDetails) ? "https://play.google.com/store/apps/" : "https://play.google.com/store/";
    return std::string(prefix) + std::string(rest);
}

}  // namespace wl
