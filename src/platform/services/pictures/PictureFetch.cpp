/*
 * Turns a picture address into a decoded sprite, or into a null sprite with the reason.
 * FetchPicture picks the route by scheme, and both routes bound the byte count before
 * DecodeRemembered gets the bytes, so web and disk pictures share one decoder and one memory of
 * recent results. FileUrlOf and PathOfFileUrl are the two directions between a local path and its
 * address; file fetches go through the second. Nothing here keeps state of its own.
 */
#include "platform/services/pictures/PictureFetch.h"

#include <fstream>
#include <string_view>

#include "platform/services/TextCodes.h"
#include "platform/services/http/HttpForm.h"
#include "platform/services/http/HttpGet.h"
#include "platform/services/pictures/RememberedPictures.h"

namespace wl {

namespace {

using text_codes::HexValue;

std::string LowerScheme(const std::string& address) {
    const size_t colon = address.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = address.substr(0, colon);
    for (char& c : scheme)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return scheme;
}

// Refuses the whole text on the first bad escape instead of passing it through. "%41" becomes 4 *
// 16 + 1 = 65, the letter A.
std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Both digits must exist before they are read: "a%4" has i = 1 and size 3, so 3 >= 3 ends
        // it here.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;  // no NUL inside a path
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

// The last path segment names the sprite: stable across runs and data directories.
std::string PictureName(const std::string& address) {
    std::string_view path = address;
    // The query and fragment go first, since a slash inside them would otherwise be taken for the
    // last path separator. With neither present, find_first_of gives npos and the whole address
    // stays.
    path = path.substr(0, path.find_first_of("?#"));
    const size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // An address ending in a slash has no last segment and gets the fixed name. Longer names are
    // cut to 120 bytes.
    return last.empty() ? std::string("picture") : std::string(last.substr(0, 120));
}

DecodedPicture FromHttp(const std::string& address, std::chrono::milliseconds timeout, const PictureLimits& limits) {
    const HttpResponse response = HttpGet(address, timeout, limits.maxBytes);
    if (!response.transportError.empty()) return {nullptr, response.transportError};
    if (response.status != 200) return {nullptr, "HTTP " + std::to_string(response.status)};
    return DecodeRemembered(response.body, PictureName(address), limits);
}

DecodedPicture FromFile(const std::string& address, const PictureLimits& limits) {
    const auto path = PathOfFileUrl(address);
    if (!path) return {nullptr, "not a local file address"};
    std::error_code error;
    // Only a regular file: a FIFO or a device would block the worker or never end.
    if (!std::filesystem::is_regular_file(*path, error)) return {nullptr, "no such file"};
    // The size is checked against the limit before the buffer is allocated, so an oversized file
    // costs no memory.
    const auto size = std::filesystem::file_size(*path, error);
    if (error) return {nullptr, "cannot read the file"};
    if (size > limits.maxBytes) return {nullptr, "picture larger than " + std::to_string(limits.maxBytes) + " bytes"};
    std::ifstream file(*path, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    // Asking for exactly the measured size makes the read fail if the file could not be opened or
    // has become shorter since.
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return {nullptr, "cannot read the file"};
    return DecodeRemembered(bytes, PictureName(address), limits);
}

}  // namespace

DecodedPicture FetchPicture(const std::string& address, std::chrono::milliseconds timeout,
                            const PictureLimits& limits) {
    if (address.empty()) return {nullptr, "no picture address"};
    const std::string scheme = LowerScheme(address);
    if (scheme == "http" || scheme == "https") return FromHttp(address, timeout, limits);
    if (scheme == "file") return FromFile(address, limits);
    return {nullptr, "unsupported address (only http, https and file)"};
}

std::string FileUrlOf(const std::filesystem::path& path) {
    // A relative path (a data directory given as "--data-dir data") would otherwise read as a host name.
    return "file://" + UrlEncode(std::filesystem::absolute(path).lexically_normal().string(), "/");
}

std::optional<std::filesystem::path> PathOfFileUrl(const std::string& address) {
    if (LowerScheme(address) != "file") return std::nullopt;
    std::string_view rest = std::string_view(address).substr(5);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return std::nullopt;
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && host != "localhost") return std::nullopt;  // another machine's file
        // The slash itself stays, as the decoded path must start with one.
        rest.remove_prefix(slash);
    }
    // Cut before decoding, so an escaped "%3F" or "%23" remains part of the file name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    const auto decoded = PercentDecoded(rest);
    if (!decoded || !decoded->starts_with('/')) return std::nullopt;
    return std::filesystem::path(*decoded);
}

}  // namespace wl
