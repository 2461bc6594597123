/*
 * Reads the optional "sign_in" section of a JSON document and turns a configured test answer into
 * a result. ReadSignInSettings hands the section to ReadFields, which calls ReadTestAnswer for the
 * nested object. Each returns an error text, empty on success. Fields are stored as they are read,
 * so after an error `out` may be partly filled.
 */
#include "platform/services/signin/SignInSettings.h"

namespace wl {

namespace {

bool IsHttpAddress(const std::string& text) { return text.starts_with("http://") || text.starts_with("https://"); }

std::string ReadTestAnswer(const nlohmann::json& value, SignInTestAnswer& out) {
    if (!value.is_object()) return "\"sign_in.test_answer\" must be an object";
    const std::string answer = value.value("answer", std::string("success"));
    if (answer == "success") {
        out.outcome = SignInResult::Outcome::Success;
    } else if (answer == "failure") {
        out.outcome = SignInResult::Outcome::Failed;
    } else if (answer == "cancel") {
        out.outcome = SignInResult::Outcome::Cancelled;
    } else {
        return "\"sign_in.test_answer.answer\" must be \"success\", \"failure\" or \"cancel\"";
    }
    // The current value is the fallback, so a key left out keeps the default of SignInTestAnswer.
    out.name = value.value("name", out.name);
    out.picture = value.value("picture", out.picture);
    const auto status = value.find("status");
    if (status != value.end()) {
        // The range is checked before the conversion to int. 4 passes, while 2.5, "4" and 100000
        // are refused.
        if (!status->is_number_integer() || *status < 0 || *status > 99999)
            return "\"sign_in.test_answer.status\" must be a whole number from 0 to 99999";
        out.status = status->get<int>();
    }
    return {};
}

std::string ReadFields(const nlohmann::json& value, SignInSettings& out) {
    // Types are checked here so that value() below cannot throw for these two keys. contains()
    // comes first because a const json must not be indexed with a missing key.
    for (const char* key : {"issuer", "client_id"}) {
        if (value.contains(key) && !value[key].is_string())
            return std::string("\"sign_in.") + key + "\" must be a string";
        if (value.contains(key) && value[key].get<std::string>().find('\0') != std::string::npos)
            return std::string("\"sign_in.") + key + "\" must not contain a NUL character";
    }
    out.issuer = value.value("issuer", std::string());
    out.clientId = value.value("client_id", std::string());
    if (!out.issuer.empty() && !IsHttpAddress(out.issuer))
        return "\"sign_in.issuer\" must start with http:// or https://";
    // Both may be left out, and a client_id alone is accepted; an issuer alone is not.
    if (!out.issuer.empty() && out.clientId.empty()) return "\"sign_in.client_id\" is needed with an issuer";
    if (const auto timeout = value.find("redirect_timeout_seconds"); timeout != value.end()) {
        // Fractions are allowed: 0.5 and 3600 pass, 0 and 3600.5 do not.
        if (!timeout->is_number() || !(*timeout > 0.0) || !(*timeout <= 3600.0))
            return "\"sign_in.redirect_timeout_seconds\" must be a number of seconds above 0 and at most 3600";
        out.redirectTimeoutSeconds = timeout->get<double>();
    }
    if (const auto answer = value.find("test_answer"); answer != value.end()) {
        // Read into a local first, so a faulty test answer never reaches `out`.
        SignInTestAnswer test;
        if (std::string error = ReadTestAnswer(*answer, test); !error.empty()) return error;
        out.testAnswer = test;
    }
    return {};
}

}  // namespace

std::string ReadSignInSettings(const nlohmann::json& doc, SignInSettings& out) {
    const auto found = doc.find("sign_in");
    // Without the section `out` is left untouched and keeps the caller's values.
    if (found == doc.end()) return {};
    if (!found->is_object()) return "\"sign_in\" must be an object";
    try {
        return ReadFields(*found, out);
    } catch (const nlohmann::json::exception&) {  // value() of a key with another type
        return "\"sign_in\": \"name\" and \"picture\" of the test answer must be strings";
    }
}

SignInResult ResultOf(const SignInTestAnswer& answer) {
    switch (answer.outcome) {
        case SignInResult::Outcome::Success: return SignInSucceeded(answer.name, answer.picture);
        case SignInResult::Outcome::Cancelled: return SignInCancelled();
        // Failed leaves the switch for the return below, which also gives the function a result
        // for a value outside the enum.
        case SignInResult::Outcome::Failed: break;
    }
    return SignInFailed(answer.status, "the test answer is a failure");
}

}  // namespace wl
