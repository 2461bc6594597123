#pragma once
#include <functional>
#include <optional>
#include <string>

namespace wl {

/// What a consent request says about the user; the defaults are what the game asks with.
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

/// The user-messaging consent platform: whether the user must be asked for consent to
/// personalised ads, the consent form, and whether ads may be requested. Answers arrive on the
/// main thread, never inside the call that asked.
class ConsentService {
public:
    /// None on success, else the error's text.
    using Done = std::function<void(const std::optional<std::string>& error)>;
    /// How the consent form reaches the screen: the presenter shows it and calls the answer with
    /// true (accept) or false (decline) once the user has chosen.
    using FormAnswer = std::function<void(bool accepted)>;
    using FormPresenter = std::function<void(FormAnswer answer)>;

    virtual ~ConsentService() = default;

    /// Brings the consent information up to date.
    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Done done) = 0;
    /// Shows the consent form when the information says it is required; `done` runs once it is
    /// dismissed, or at once when no form was needed.
    virtual void LoadAndShowConsentFormIfRequired(Done done) = 0;
    /// True when ads may be requested.
    virtual bool CanRequestAds() const = 0;
    /// Who shows the form in the window (nullptr: nobody, the form cannot be shown).
    virtual void SetFormPresenter(FormPresenter presenter) = 0;
    /// Requests whose answer has not reached the main-thread queue yet.
    virtual int PendingRequests() const = 0;
};

}  // namespace wl
