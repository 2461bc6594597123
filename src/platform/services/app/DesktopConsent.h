#pragma once
#include <filesystem>

#include "platform/services/AsyncWork.h"
#include "platform/services/app/ConsentService.h"

namespace wl {

/// The desktop's consent platform. Whether consent is required comes from the settings
/// ("consent_required", default false). When it is, the game's in-window form asks once; the
/// answer is kept in "consent.json" in the data directory and later starts do not ask again.
class DesktopConsent final : public ConsentService {
public:
    /// The answer file holds one small JSON object; anything bigger is not ours.
    static constexpr size_t kMaxFileBytes = 4096;

    DesktopConsent(bool required, std::filesystem::path dataDir, MainThreadQueue& queue);

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Done done) override;
    void LoadAndShowConsentFormIfRequired(Done done) override;
    bool CanRequestAds() const override;
    void SetFormPresenter(FormPresenter presenter) override;
    int PendingRequests() const override;

private:
    enum class Answer { None, Accepted, Declined };
    /// Reads the kept answer (worker thread); an error text when the file exists but is unusable
    /// in a way that must not be mistaken for "never asked".
    static Answer ReadAnswer(const std::filesystem::path& file, std::string& error);
    void Answered(bool accepted, Done done);

    bool required_;
    std::filesystem::path file_;
    Answer answer_ = Answer::None;
    bool updated_ = false;
    FormPresenter presenter_;
    AsyncWork work_;
};

}  // namespace wl
