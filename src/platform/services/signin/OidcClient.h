#pragma once
#include <chrono>
#include <string>

namespace wl {

/// The endpoints of an OpenID Connect provider, from its discovery document.
struct OidcEndpoints {
    std::string issuer;
    std::string authorization;
    std::string token;
    std::string userinfo;       // may be empty: the ID token's claims then name the user
    std::string revocation;     // may be empty: disconnecting then only forgets the token
    bool offlineAccess = true;  // the "offline_access" scope may be asked for (not every provider knows it)
};

/// How one blocking exchange with the provider went. `status` is a SignInStatus code on failure.
struct OidcError {
    int status = 0;       // 0: no error
    std::string message;  // for the log; never carries a token
    explicit operator bool() const { return status != 0; }
};

/// The tokens the token endpoint gave.
struct OidcTokens {
    std::string accessToken;
    std::string refreshToken;  // may be empty (the provider did not rotate it, or gave none)
    std::string idToken;
};

/// The user as the game shows them.
struct OidcUser {
    std::string name;
    std::string picture;
};

/// Everything the exchanges share: the provider, the game's client and the limits of a request.
struct OidcClientContext {
    std::string issuer;
    std::string clientId;
    std::chrono::milliseconds timeout{10000};
};

/// Fetches and checks the discovery document: it must name the configured issuer, and every
/// endpoint must be https (http only for a provider on this machine).
OidcError Discover(const OidcClientContext& context, OidcEndpoints& out);

/// The authorization request address of the code flow with PKCE. A refresh token is asked for with
/// the "offline_access" scope where the provider lists it, and with "access_type=offline", which
/// providers that use it understand and the others ignore.
std::string AuthorizationUrl(const OidcEndpoints& endpoints, const OidcClientContext& context,
                             const std::string& redirectUri, const std::string& state, const std::string& challenge);

/// Redeems an authorization code (with its PKCE verifier).
OidcError ExchangeCode(const OidcEndpoints& endpoints, const OidcClientContext& context, const std::string& code,
                       const std::string& redirectUri, const std::string& verifier, OidcTokens& out);

/// Trades a refresh token for fresh tokens. An "invalid_grant" answer is SignInRequired.
OidcError Refresh(const OidcEndpoints& endpoints, const OidcClientContext& context, const std::string& refreshToken,
                  OidcTokens& out);

/// The user's display name and picture address: from the userinfo endpoint when there is one,
/// else from the ID token's claims (whose issuer and audience must be this provider and game).
OidcError FetchUser(const OidcEndpoints& endpoints, const OidcClientContext& context, const OidcTokens& tokens,
                    OidcUser& out);

/// Revokes a refresh token at the provider's revocation endpoint.
OidcError Revoke(const OidcEndpoints& endpoints, const OidcClientContext& context, const std::string& refreshToken);

/// Whether an address's host is this machine: a literal address of 127.0.0.0/8, [::1] or localhost.
bool IsLoopbackAddress(const std::string& url);

}  // namespace wl
