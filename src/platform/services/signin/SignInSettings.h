#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/services/signin/SignInService.h"

namespace wl {

/// The fixed answer of the sign-in test double, for runs without a window or a provider.
struct SignInTestAnswer {
    SignInResult::Outcome outcome = SignInResult::Outcome::Success;  // "answer": success|failure|cancel
    std::string name = "Test Player";                                // "name"
    std::string picture;                                             // "picture": an address, may be empty
    int status = SignInStatus::NetworkError;                         // "status" of a failure
};

/// The "sign_in" object of the settings file. Which service runs: the test double when
/// "test_answer" is given, else OpenID Connect when "issuer" is, else the desktop account.
struct SignInSettings {
    std::string issuer;                          // "issuer": the provider's issuer address
    std::string clientId;                        // "client_id": the game's client at the provider
    double redirectTimeoutSeconds = 180;         // "redirect_timeout_seconds": how long the browser may take
    std::optional<SignInTestAnswer> testAnswer;  // "test_answer"
};

/// Reads "sign_in" from the settings document into `out`; returns an error text, empty when the
/// key is absent or well-formed.
std::string ReadSignInSettings(const nlohmann::json& doc, SignInSettings& out);

/// The result the test answer stands for.
SignInResult ResultOf(const SignInTestAnswer& answer);

}  // namespace wl
