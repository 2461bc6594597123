/*
 * Turns random bytes and SHA-256 digests into base64url text for the sign-in flow. MakePkcePair
 * draws a verifier through RandomToken and hashes that text with PkceChallenge; both end in
 * Base64UrlEncode, which Base64UrlDecode reverses. A failing random source or hash throws, so a
 * caller never goes on with a weak token, while text that cannot be decoded gives nullopt.
 */
#include "platform/services/signin/OidcCrypto.h"

#if defined(__EMSCRIPTEN__)
#include <unistd.h>  // getentropy: the browser's crypto.getRandomValues
#else
#include <openssl/evp.h>
#include <openssl/rand.h>
#endif

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace wl {

namespace {
// A character's index is its 6-bit value, so the order must agree with ValueOf.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}
}  // namespace

std::string Base64UrlEncode(std::string_view bytes) {
    std::string text;
    uint32_t bits = 0;
    int count = 0;
    for (const char c : bytes) {
        // Without the unsigned cast a byte from 0x80 up could sign-extend and overwrite the bits
        // still waiting.
        bits = bits << 8 | static_cast<unsigned char>(c);
        count += 8;
        while (count >= 6) {
            count -= 6;
            text += kAlphabet[(bits >> count) & 63];
        }
    }
    // One to five bits may remain; zeros fill them up to a last character. "M" (77) gives 19, "T",
    // then its last two bits 01 become 010000, 16, "Q": "TQ".
    if (count > 0) text += kAlphabet[(bits << (6 - count)) & 63];
    return text;
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
    while (text.ends_with('=')) text.remove_suffix(1);
    std::string bytes;
    uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const int value = ValueOf(c);
        if (value < 0) return std::nullopt;
        // Old bits may fall off the top, as just the low `count` bits are still needed. "TQ"
        // builds 19 << 6 | 16 = 1232, and 1232 >> 4 gives back 77, leaving four filler bits that
        // are dropped.
        bits = bits << 6 | static_cast<uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return bytes;
}

std::string RandomToken(int count) {
    std::vector<unsigned char> bytes(static_cast<size_t>(count));
#if defined(__EMSCRIPTEN__)
    for (size_t at = 0; at < bytes.size(); at += 256)  // getentropy gives at most 256 bytes a call
        if (getentropy(bytes.data() + at, std::min<size_t>(256, bytes.size() - at)) != 0)
            throw std::runtime_error("no random bytes from the system");
#else
    if (RAND_bytes(bytes.data(), count) != 1) throw std::runtime_error("no random bytes from the system");
#endif
    return Base64UrlEncode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string PkceChallenge(std::string_view verifier) {
#if defined(__EMSCRIPTEN__)
    // The browser build signs in with the built-in account only (a page cannot take the provider's
    // redirect on 127.0.0.1), so it carries no SHA-256.
    (void)verifier;
    throw std::runtime_error("SHA-256 unavailable in the browser build");
#else
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(verifier.data(), verifier.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 unavailable");
    // The raw digest bytes are encoded, not their hex form: 32 bytes become 43 characters.
    return Base64UrlEncode(std::string_view(reinterpret_cast<const char*>(digest), length));
#endif
}

PkcePair MakePkcePair() {
    // 32 random bytes give the 43-character verifier RFC 7636 recommends.
    std::string verifier = RandomToken(32);
    std::string challenge = PkceChallenge(verifier);
    return {std::move(verifier), std::move(challenge)};
}

}  // namespace wl
