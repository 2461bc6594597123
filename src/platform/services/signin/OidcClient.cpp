/*
 * Speaks OpenID Connect to a provider for a native app that has no client secret. Discover fills
 * the endpoints the other calls use; AuthorizationUrl builds the address for the browser;
 * ExchangeCode turns the returned code into tokens, which FetchUser turns into a name and picture.
 * Refresh obtains new tokens later and Revoke gives the refresh token up. Calls block until the
 * provider answers or the timeout passes, and keep no state between them: results go to `out`, and
 * a default OidcError means success.
 */
#include "platform/services/signin/OidcClient.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/services/http/HttpForm.h"
#include "platform/services/http/HttpGet.h"
#include "platform/services/signin/OidcCrypto.h"
#include "platform/services/signin/SignInService.h"
#include "platform/storage/BoundedJson.h"

namespace wl {

namespace {

constexpr size_t kLongestAnswer = 64 * 1024;  // discovery documents and token answers are a few KB
constexpr size_t kLongestName = 64;
constexpr size_t kLongestPictureUrl = 2048;

OidcError Error(int status, std::string message) { return {status, std::move(message)}; }

std::string Host(const std::string& url) {
    const size_t start = url.find("://");
    if (start == std::string::npos) return {};
    std::string authority = url.substr(start + 3, url.find_first_of("/?#", start + 3) - (start + 3));
    authority = authority.substr(authority.rfind('@') == std::string::npos ? 0 : authority.rfind('@') + 1);
    const size_t close = authority.find(']');
    // A bracketed address ends the host: "[::1].example" is no address at all, kept whole.
    const bool bracketed = authority.starts_with('[') && close != std::string::npos &&
                           (close + 1 == authority.size() || authority[close + 1] == ':');
    std::string host = bracketed ? authority.substr(0, close + 1) : authority.substr(0, authority.find(':'));
    for (char& c : host)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return host;
}

// A literal dotted-quad address in 127.0.0.0/8: four decimal parts of 0 … 255, the first 127. A
// name that only begins with "127." ("127.0.0.1.nip.io") is a network host like any other.
bool IsLoopbackIpv4(const std::string& host) {
    int parts = 0;
    size_t at = 0;
    while (at <= host.size()) {
        const size_t end = std::min(host.find('.', at), host.size());
        const std::string part = host.substr(at, end - at);
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        // stoi cannot throw here: the part has been checked to be one to three digits.
        if (std::stoi(part) > 255 || (parts == 0 && part != "127")) return false;
        ++parts;
        at = end + 1;
    }
    return parts == 4;
}

// Plain http is accepted only for this machine, where the traffic does not cross a network;
// elsewhere codes and tokens would travel unencrypted.
bool IsAcceptableEndpoint(const std::string& url) {
    if (url.starts_with("https://")) return !Host(url).empty();
    return url.starts_with("http://") && IsLoopbackAddress(url);
}

// The parsed answer of an exchange, or the error of a transport failure, a bad status or bad JSON.
OidcError Exchange(HttpRequest request, const OidcClientContext& context, nlohmann::json& out) {
    request.timeout = context.timeout;
    request.maxBodyBytes = kLongestAnswer;
    request.headers.push_back("Accept: application/json");
    const HttpResponse response = SendHttpRequest(request);
    if (!response.transportError.empty()) return Error(SignInStatus::NetworkError, response.transportError);
    // Parsed before the status is looked at, because a failed answer also carries its error code
    // as JSON. `out` may therefore be filled even when an error is returned.
    out = ParseBoundedJson(response.body, JsonLimits{kLongestAnswer, 16}).value;
    if (response.status >= 200 && response.status < 300) {
        if (!out.is_object()) return Error(SignInStatus::InternalError, "the provider's answer is not a JSON object");
        return {};
    }
    // Only the error code is kept: an error description may quote what was sent.
    std::string code = out.is_object() && out.contains("error") && out["error"].is_string()
                           ? out["error"].get<std::string>().substr(0, 64)
                           : "";
    // "invalid_grant" means the code or refresh token is no longer accepted, so the player has to
    // sign in again. Other bad statuses say nothing of the kind and become InternalError.
    return Error(code == "invalid_grant" ? SignInStatus::SignInRequired : SignInStatus::InternalError,
                 "HTTP " + std::to_string(response.status) + (code.empty() ? "" : " (" + code + ")"));
}

// A missing key and a value of another type both give an empty string, so callers need only one
// check. `doc` must be an object, which Exchange and ClaimsOfIdToken ensure on success.
std::string Text(const nlohmann::json& doc, const char* key) {
    const auto found = doc.find(key);
    return found != doc.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A name fit to show: no control characters, at most 64 bytes, not cut inside a UTF-8 character.
std::string ShownName(const std::string& name) {
    std::string shown;
    for (const char c : name)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) shown += c;
    if (shown.size() <= kLongestName) return shown;
    // shown[cut] is the first byte dropped; while it is a continuation byte (10xxxxxx), the cut
    // moves back to the start of that character. With a two-byte character at bytes 63 and 64, the
    // cut goes from 64 to 63 and the whole character is left out.
    size_t cut = kLongestName;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
    return shown.substr(0, cut);
}

OidcUser UserOf(const nlohmann::json& claims) {
    OidcUser user;
    // The first claim that still has text after cleaning wins, so a name made only of control
    // characters falls through to the next one.
    for (const char* key : {"name", "preferred_username", "nickname", "given_name"}) {
        user.name = ShownName(Text(claims, key));
        if (!user.name.empty()) break;
    }
    if (user.name.empty()) user.name = "Player";
    const std::string picture = Text(claims, "picture");
    const bool usable =
        (picture.starts_with("https://") || picture.starts_with("http://")) && picture.size() <= kLongestPictureUrl;
    // An overlong address is dropped rather than shortened, since a cut address would point to
    // something else.
    if (usable) user.picture = picture;
    return user;
}

// The "aud" claim may be a single string or an array. An array fits when one of its strings equals
// the client id; entries of other types are skipped.
bool HasAudience(const nlohmann::json& claims, const std::string& clientId) {
    const auto aud = claims.find("aud");
    if (aud == claims.end()) return false;
    if (aud->is_string()) return *aud == clientId;
    if (!aud->is_array()) return false;
    for (const auto& entry : *aud)
        if (entry.is_string() && entry == clientId) return true;
    return false;
}

// The ID token came straight from the token endpoint over the connection we opened, so its claims
// are read without checking the signature (OpenID Connect Core 3.1.3.7); issuer and audience must fit.
OidcError ClaimsOfIdToken(const OidcClientContext& context, const std::string& idToken, nlohmann::json& out) {
    // The token has the form header.payload.signature, and only the part between the first two
    // dots is decoded. An empty token has no dots and ends here with an error.
    const size_t first = idToken.find('.');
    const size_t second = first == std::string::npos ? first : idToken.find('.', first + 1);
    if (second == std::string::npos) return Error(SignInStatus::InternalError, "no usable ID token");
    const auto payload = Base64UrlDecode(std::string_view(idToken).substr(first + 1, second - first - 1));
    out = payload ? ParseBoundedJson(*payload, JsonLimits{kLongestAnswer, 16}).value : nlohmann::json();
    if (!out.is_object()) return Error(SignInStatus::InternalError, "the ID token cannot be read");
    if (Text(out, "iss") != context.issuer || !HasAudience(out, context.clientId))
        return Error(SignInStatus::InternalError, "the ID token is for another issuer or client");
    return {};
}

// One token is enough, as FetchUser can work from either. All three fields are overwritten: a
// refresh answer without a new refresh token leaves `out.refreshToken` empty, so a caller that
// wants to keep the old one must hold its own copy.
OidcError TokensOf(const nlohmann::json& answer, OidcTokens& out) {
    out.accessToken = Text(answer, "access_token");
    out.refreshToken = Text(answer, "refresh_token");
    out.idToken = Text(answer, "id_token");
    if (out.accessToken.empty() && out.idToken.empty())
        return Error(SignInStatus::InternalError, "the token answer has no token");
    return {};
}

HttpRequest FormPost(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = url;
    request.headers.push_back("Content-Type: application/x-www-form-urlencoded");
    request.body = FormBody(fields);
    // 0 also keeps the authorization code, its verifier and the refresh token from following a
    // redirect.
    request.maxRedirects = 0;  // a form with secrets is never resent to another address
    return request;
}

}  // namespace

bool IsLoopbackAddress(const std::string& url) {
    const std::string host = Host(url);
    // curl answers "localhost" itself with the loopback addresses and never asks a resolver.
    return host == "localhost" || host == "[::1]" || IsLoopbackIpv4(host);
}

OidcError Discover(const OidcClientContext& context, OidcEndpoints& out) {
    if (!IsAcceptableEndpoint(context.issuer))
        return Error(SignInStatus::DeveloperError, "the issuer must be an https address");
    // The slash is removed only to build the discovery address, to avoid a double one. The issuer
    // comparison below uses the configured text unchanged, so there a trailing slash makes a
    // difference.
    std::string base = context.issuer;
    if (base.ends_with('/')) base.pop_back();
    nlohmann::json doc;
    HttpRequest discovery;
    discovery.url = base + "/.well-known/openid-configuration";
    if (OidcError error = Exchange(discovery, context, doc)) return Error(error.status, "discovery: " + error.message);
    out.issuer = Text(doc, "issuer");
    out.authorization = Text(doc, "authorization_endpoint");
    out.token = Text(doc, "token_endpoint");
    out.userinfo = Text(doc, "userinfo_endpoint");
    out.revocation = Text(doc, "revocation_endpoint");
    // A provider that lists its scopes and leaves "offline_access" out refuses a request for it.
    const auto scopes = doc.find("scopes_supported");
    // Without such a list, `offlineAccess` keeps the value it came with.
    if (scopes != doc.end() && scopes->is_array())
        out.offlineAccess =
            std::any_of(scopes->begin(), scopes->end(), [](const nlohmann::json& s) { return s == "offline_access"; });
    // The match is exact because ClaimsOfIdToken later compares the token's "iss" with the same
    // configured issuer.
    if (out.issuer != context.issuer)
        return Error(SignInStatus::DeveloperError, "discovery names another issuer than the one configured");
    for (const std::string* endpoint : {&out.authorization, &out.token})
        if (!IsAcceptableEndpoint(*endpoint))
            return Error(SignInStatus::DeveloperError, "discovery: unusable endpoint");
    // These two are optional, so an unusable address is cleared instead of failing discovery:
    // FetchUser then reads the ID token, and Revoke returns success without sending anything.
    for (std::string* optional : {&out.userinfo, &out.revocation})
        if (!optional->empty() && !IsAcceptableEndpoint(*optional)) optional->clear();
    return {};
}

// `challenge` must be the S256 hash of the verifier later given to ExchangeCode. `state` comes
// back in the redirect, where the listener's check can recognise it.
std::string AuthorizationUrl(const OidcEndpoints& endpoints, const OidcClientContext& context,
                             const std::string& redirectUri, const std::string& state, const std::string& challenge) {
    const std::string query =
        FormBody({{"response_type", "code"},
                  {"client_id", context.clientId},
                  {"redirect_uri", redirectUri},
                  {"scope", endpoints.offlineAccess ? "openid profile offline_access" : "openid profile"},
                  {"state", state},
                  {"code_challenge", challenge},
                  {"code_challenge_method", "S256"},
                  {"access_type", "offline"},
                  {"prompt", "consent"}});
    const char joiner = endpoints.authorization.find('?') == std::string::npos ? '?' : '&';
    return endpoints.authorization + joiner + query;
}

// `redirectUri` must be the same text that went into AuthorizationUrl, port included, as the
// provider compares the two. The verifier takes the place of a client secret in showing that this
// program began the sign-in.
OidcError ExchangeCode(const OidcEndpoints& endpoints, const OidcClientContext& context, const std::string& code,
                       const std::string& redirectUri, const std::string& verifier, OidcTokens& out) {
    nlohmann::json answer;
    const auto form = FormPost(endpoints.token, {{"grant_type", "authorization_code"},
                                                 {"code", code},
                                                 {"redirect_uri", redirectUri},
                                                 {"client_id", context.clientId},
                                                 {"code_verifier", verifier}});
    if (OidcError error = Exchange(form, context, answer))
        return Error(error.status, "token exchange: " + error.message);
    return TokensOf(answer, out);
}

OidcError Refresh(const OidcEndpoints& endpoints, const OidcClientContext& context, const std::string& refreshToken,
                  OidcTokens& out) {
    nlohmann::json answer;
    const auto form =
        FormPost(endpoints.token,
                 {{"grant_type", "refresh_token"}, {"refresh_token", refreshToken}, {"client_id", context.clientId}});
    if (OidcError error = Exchange(form, context, answer))
        return Error(error.status, "token refresh: " + error.message);
    return TokensOf(answer, out);
}

// Prefers the userinfo endpoint and falls back to the claims of the ID token when the endpoint or
// access token is missing, or the request fails.
OidcError FetchUser(const OidcEndpoints& endpoints, const OidcClientContext& context, const OidcTokens& tokens,
                    OidcUser& out) {
    nlohmann::json claims;
    if (!endpoints.userinfo.empty() && !tokens.accessToken.empty()) {
        HttpRequest request;
        request.url = endpoints.userinfo;
        request.headers.push_back("Authorization: Bearer " + tokens.accessToken);
        request.maxRedirects = 0;  // the bearer token goes to this address only
        const OidcError error = Exchange(request, context, claims);
        if (!error) {
            out = UserOf(claims);
            return {};
        }
        // The userinfo error is reported only when there is no ID token to fall back on; otherwise
        // it is dropped.
        if (tokens.idToken.empty()) return Error(error.status, "userinfo: " + error.message);
    }
    if (OidcError error = ClaimsOfIdToken(context, tokens.idToken, claims)) return error;
    out = UserOf(claims);
    return {};
}

OidcError Revoke(const OidcEndpoints& endpoints, const OidcClientContext& context, const std::string& refreshToken) {
    if (endpoints.revocation.empty()) return {};
    HttpRequest request =
        FormPost(endpoints.revocation,
                 {{"token", refreshToken}, {"token_type_hint", "refresh_token"}, {"client_id", context.clientId}});
    // Exchange would reject an empty body as bad JSON, so the request is sent directly and has to
    // set the timeout and size limit itself.
    request.timeout = context.timeout;
    request.maxBodyBytes = kLongestAnswer;
    // RFC 7009: success is 200 with any (often empty) body.
    const HttpResponse response = SendHttpRequest(request);
    if (!response.transportError.empty()) return Error(SignInStatus::NetworkError, response.transportError);
    if (response.status != 200)
        return Error(SignInStatus::InternalError, "revocation: HTTP " + std::to_string(response.status));
    return {};
}

}  // namespace wl
