#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace wl {

/// Base64 with the URL alphabet and no padding (RFC 4648 section 5), as PKCE and JWTs write it.
std::string Base64UrlEncode(std::string_view bytes);
/// The bytes of base64url text (padding optional); nothing for text outside the alphabet.
std::optional<std::string> Base64UrlDecode(std::string_view text);

/// `count` bytes from the system's cryptographic random source, as base64url text.
std::string RandomToken(int count);

/// A PKCE pair (RFC 7636): the secret verifier and its S256 challenge.
struct PkcePair {
    std::string verifier;
    std::string challenge;
};
PkcePair MakePkcePair();

/// The S256 challenge of a verifier: base64url(SHA-256(verifier)).
std::string PkceChallenge(std::string_view verifier);

}  // namespace wl
