/*
 * Builds query strings and form bodies: FormBody joins its fields with & and =, and runs each key
 * and value through UrlEncode so that their own separators cannot split a pair.
 */
#include "platform/services/http/HttpForm.h"

namespace wl {

std::string UrlEncode(const std::string& text, std::string_view alsoKept) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // Unsigned, since a negative char shifted right would index before kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~' ||
                                alsoKept.find(c) != std::string_view::npos;
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            // High four bits first: a space (0x20) becomes %20, never +.
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        }
    }
    return encoded;
}

std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        if (!body.empty()) body += '&';
        body += UrlEncode(key) + "=" + UrlEncode(value);
    }
    return body;
}

}  // namespace wl
