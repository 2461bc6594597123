/*
 * Keeps the user's consent answer in consent.json and decides from it whether ads may be
 * requested. `RequestConsentInfoUpdate` must succeed first, because the form call reports an error
 * until `updated_` is set. The form's choice goes through `Answered`, which updates memory at once
 * and then writes the file in background work.
 */
#include "platform/services/app/DesktopConsent.h"

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/storage/AtomicFile.h"

namespace wl {

namespace {
constexpr const char* kAccepted = "accepted";
constexpr const char* kDeclined = "declined";
}  // namespace

DesktopConsent::DesktopConsent(bool required, std::filesystem::path dataDir, MainThreadQueue& queue)
    : required_(required), file_(std::move(dataDir) / "consent.json"), work_(queue) {}

DesktopConsent::Answer DesktopConsent::ReadAnswer(const std::filesystem::path& file, std::string& error) {
    const std::optional<std::string> text = ReadFileText(file, error);
    if (!text) return Answer::None;  // never asked (or `error` says why it cannot be read)
    if (text->size() <= kMaxFileBytes) {
        // With exceptions switched off, bad JSON gives a discarded value that fails the object
        // test, so it ends in the warning below like an oversized file.
        const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_object() && doc.contains("answer") && doc["answer"].is_string()) {
            const std::string answer = doc["answer"].get<std::string>();
            if (answer == kAccepted) return Answer::Accepted;
            if (answer == kDeclined) return Answer::Declined;
        }
    }
    // A broken answer is no answer: the user is asked again, and the new answer replaces it.
    Debug::LogWarning("consent: " + file.string() + " holds no usable answer; asking again");
    return Answer::None;
}

void DesktopConsent::RequestConsentInfoUpdate(const ConsentRequestParameters&, Done done) {
    if (!required_) {
        // The file is not read here, but the flag must still be set or the form call would report
        // an error.
        updated_ = true;
        work_.Post([done = std::move(done)] { done(std::nullopt); });
        return;
    }
    work_.Run([this, file = file_, done = std::move(done)]() -> std::function<void()> {
        std::string error;
        const Answer answer = ReadAnswer(file, error);
        // The outer function only reads the file; the members change in this returned step.
        return [this, answer, error, done] {
            // A read error leaves `answer_` and `updated_` as they were, so a failed first update
            // still blocks the form.
            if (!error.empty()) {
                done(error);
                return;
            }
            answer_ = answer;
            updated_ = true;
            done(std::nullopt);
        };
    });
}

void DesktopConsent::LoadAndShowConsentFormIfRequired(Done done) {
    if (!updated_) {
        work_.Post([done = std::move(done)] { done(std::string("consent information is not up to date")); });
        return;
    }
    // A stored decline counts as an answer too, so the form is not shown again.
    if (!required_ || answer_ != Answer::None) {
        work_.Post([done = std::move(done)] { done(std::nullopt); });
        return;
    }
    if (!presenter_) {
        work_.Post([done = std::move(done)] { done(std::string("no consent form can be shown")); });
        return;
    }
    // The presenter answers on the main thread, from the form's buttons.
    presenter_([this, done = std::move(done)](bool accepted) { Answered(accepted, done); });
}

void DesktopConsent::Answered(bool accepted, Done done) {
    // Set before the write, so the choice holds for this object even if saving fails and `done`
    // gets an error.
    answer_ = accepted ? Answer::Accepted : Answer::Declined;
    const std::string text = nlohmann::json{{"answer", accepted ? kAccepted : kDeclined}}.dump();
    work_.Run([file = file_, text, done = std::move(done)]() -> std::function<void()> {
        std::string error;
        const bool written = WriteFileAtomically(file, text, error);
        return [written, error, done] {
            if (written)
                done(std::nullopt);
            else
                done("the answer could not be kept: " + error);
        };
    });
}

// When consent is required this stays false until an accepted answer is read or given; a decline
// and no answer count the same.
bool DesktopConsent::CanRequestAds() const { return !required_ || answer_ == Answer::Accepted; }

void DesktopConsent::SetFormPresenter(FormPresenter presenter) { presenter_ = std::move(presenter); }

int DesktopConsent::PendingRequests() const { return work_.Pending(); }

}  // namespace wl
