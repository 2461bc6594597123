/*
 * Serves interstitial, rewarded and banner requests through one ad network and passes each outcome
 * on. Awake creates the listener that initialisation, loads and full-screen shows hand to the
 * service, so it has to run first. Completed initialisation loads both full-screen placements; a
 * show that ends or fails then informs AdsManager or AdFallback and loads its placement again for
 * the next request. The three kinds of request share AdProvider, the list a failure hands on,
 * while lastShowRewarded_ helps to match a show event to its kind. Banners use their own pair of
 * callbacks instead of the listener.
 */
#include "ads/ZentraAds.h"

#include "ads/AdFallback.h"
#include "ads/AdsManager.h"
#include "ads/RemoteValues.h"
#include "platform/core/Debug.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"

namespace wl {

namespace {

// Looked up afresh on each use and never stored, so callers have to handle null, which means
// either no service registry or no ad service in it.
ZentraService* Service() {
    Services* services = ServiceLocator::Get();
    return services ? services->zentra.get() : nullptr;
}

}  // namespace

// The adapter as the network's initialisation, load and show listener. Events come on the main
// thread; one that arrives after the adapter is gone is dropped.
class ZentraAds::Listener final : public ZentraListener {
public:
    explicit Listener(ZentraAds* ads) : ads_(ads) {}
    void OnInitializationComplete() override {
        if (ZentraAds* a = ads_.get()) a->OnInitializationComplete();
    }
    void OnInitializationFailed(ZentraInitializationError error, const std::string& message) override {
        if (ZentraAds* a = ads_.get()) a->OnInitializationFailed(error, message);
    }
    void OnAdLoaded(const std::string& id) override {
        if (ZentraAds* a = ads_.get()) a->OnAdLoaded(id);
    }
    void OnAdFailedToLoad(const std::string& id, ZentraLoadError error, const std::string& message) override {
        if (ZentraAds* a = ads_.get()) a->OnAdFailedToLoad(id, error, message);
    }
    void OnShowFailure(const std::string& id, ZentraShowError error, const std::string& message) override {
        if (ZentraAds* a = ads_.get()) a->OnShowFailure(id, error, message);
    }
    void OnShowStart(const std::string& id) override {
        if (ZentraAds* a = ads_.get()) a->OnShowStart(id);
    }
    void OnShowClick(const std::string& id) override {
        if (ZentraAds* a = ads_.get()) a->OnShowClick(id);
    }
    void OnShowComplete(const std::string& id, ZentraShowCompletionState state) override {
        if (ZentraAds* a = ads_.get()) a->OnShowComplete(id, state);
    }

private:
    // The listener is shared and can outlive the component while anything still holds it, so each
    // event checks this reference before forwarding.
    Ref<ZentraAds> ads_;
};

ZentraAds::ZentraAds() {
    // Invoke finds a method by its registered text, so this name has to match the one
    // InitializeZentraAds passes.
    RegisterMethod("OnInitializationComplete", [this] { OnInitializationComplete(); });
}

void ZentraAds::Awake() {
    Instance = this;
    listener_ = std::make_shared<Listener>(this);
}

void ZentraAds::Start() {
    // On every start, whatever consent the player gave elsewhere.
    if (ZentraService* service = Service()) service->SetMetaData("gdpr", "consent", "false");
}

void ZentraAds::InitializeZentraAds() {
    if (ZentraService* service = Service())
        service->Initialize(RemoteValues().Zentra_Game_ID, RemoteValues()._TestMode, listener_);
    else
        Debug::LogWarning("Zentra: no ad service; requests fall through to the next provider");
    // The handler is also scheduled here, apart from the listener's own event, so the loads are
    // requested even if that event does not come. It can therefore run more than once; without a
    // service its two loads do nothing.
    Invoke("OnInitializationComplete", 3);
}

void ZentraAds::OnInitializationComplete() {
    Debug::Log("Zentra Ads initialization complete.");
    LoadInerstitialAd();
    LoadRewardedAd();
}

void ZentraAds::OnInitializationFailed(ZentraInitializationError error, const std::string& message) {
    Debug::Log(std::string("Zentra Ads Initialization Failed: ") + ZentraErrorName(error) + " - " + message);
}

void ZentraAds::LoadInerstitialAd() {
    if (ZentraService* service = Service()) service->Load(RemoteValues().Zentra_Inter_ID, listener_);
}

void ZentraAds::LoadRewardedAd() {
    if (ZentraService* service = Service()) service->Load(RemoteValues().Zentra_Reward_ID, listener_);
}

void ZentraAds::OnAdLoaded(const std::string& placementId) { Debug::Log("Zentra " + placementId + " Is Loaded!"); }

void ZentraAds::OnAdFailedToLoad(const std::string& placementId, ZentraLoadError error, const std::string& message) {
    Debug::Log("Failed to LOAD Ad Unit " + placementId + ": " + ZentraErrorName(error) + " - " + message);
}

// --- full-screen shows ----------------------------------------------------------------------

void ZentraAds::ShowInterAd(const std::string& provider) {
    // Stored before the show is attempted, because OnShowFailure reads it and, without a service,
    // runs inside this very call.
    AdProvider = provider;
    lastShowRewarded_ = false;
    const std::string& id = RemoteValues().Zentra_Inter_ID;
    if (ZentraService* service = Service())
        service->Show(id, listener_);
    else
        OnShowFailure(id, ZentraShowError::NOT_INITIALIZED, "no ad service");
}

void ZentraAds::ShowRV(const std::string& provider) {
    AdProvider = provider;
    // Has to be set before Show: with equal placement ids it is the only thing that tells this
    // show's events from an interstitial's.
    lastShowRewarded_ = true;
    const std::string& id = RemoteValues().Zentra_Reward_ID;
    if (ZentraService* service = Service())
        service->Show(id, listener_);
    else
        OnShowFailure(id, ZentraShowError::NOT_INITIALIZED, "no ad service");
}

// With ids "r" for rewarded and "i" for interstitial, "r" gives true and "i" false, whatever was
// shown last. If both are "x", the first test lets "x" through, the second cannot separate them,
// and lastShowRewarded_ is the answer.
bool ZentraAds::IsRewardedPlacement(const std::string& placementId) const {
    const RemoteData& remote = RemoteValues();
    if (placementId != remote.Zentra_Reward_ID) return false;
    return placementId != remote.Zentra_Inter_ID || lastShowRewarded_;
}

void ZentraAds::OnShowStart(const std::string& placementId) { Debug::Log(placementId + " Is SHOWING"); }

void ZentraAds::OnShowClick(const std::string&) {}

// The rewarded test comes first, since with equal ids the interstitial comparison would also match
// a rewarded show. An id that matches neither placement changes nothing.
void ZentraAds::OnShowComplete(const std::string& placementId, ZentraShowCompletionState state) {
    if (IsRewardedPlacement(placementId)) {
        Debug::Log("REWARD AD COMPLETED!");
        if (state == ZentraShowCompletionState::COMPLETED)
            AfterRewardAd();
        else
            AdsManager::StartSound();  // skipped: no reward
        // Loaded again whether the ad was watched or skipped, as either way the show is over and
        // the next request needs an ad.
        LoadRewardedAd();
    } else if (placementId == RemoteValues().Zentra_Inter_ID) {
        Debug::Log("INTER AD COMPLETED!");
        // With a manager, ending the request is left to it. StartSound is static, so the sound can
        // be brought back even when no manager exists.
        if (AdsManager* ads = AdsManager::Instance.get())
            ads->EndInterRequest();
        else
            AdsManager::StartSound();
        LoadInerstitialAd();
    }
}

void ZentraAds::AfterRewardAd() {
    if (AdsManager* ads = AdsManager::Instance.get())
        ads->GiveReward();
    else
        AdsManager::StartSound();
}

// Sound is restored before the fallback is asked, so whatever the next provider does to the sound
// comes later and stands. The failed placement is then loaded again for a future request.
void ZentraAds::OnShowFailure(const std::string& placementId, ZentraShowError, const std::string&) {
    AdsManager::StartSound();
    if (IsRewardedPlacement(placementId)) {
        AdFallback::NextRewarded(AdProvider, false);
        LoadRewardedAd();
    } else if (placementId == RemoteValues().Zentra_Inter_ID) {
        AdFallback::NextInterstitial(AdProvider);
        LoadInerstitialAd();
    }
}

// --- banner ---------------------------------------------------------------------------------

void ZentraAds::InitBanner(const std::string& provider) {
    Debug::Log("ZENTRA BANNER ASKING");
    AdProvider = provider;
    LoadBanner();
}

void ZentraAds::LoadBanner() {
    ZentraService* service = Service();
    // A missing service counts as a failed banner, so the request still moves on to the next
    // provider.
    if (!service) {
        BannerError();
        return;
    }
    service->SetBannerPosition(ZentraBannerPosition::BOTTOM_CENTER);  // BannerIsAt_Top is AdMob's only
    // The callbacks may run after this method has returned, so they hold a checked reference
    // instead of a bare this.
    Ref<ZentraAds> self(this);
    service->LoadBanner(
        RemoteValues().Zentra_Banner_ID,
        [self] {
            if (ZentraAds* a = self.get()) a->ShowBnr();
        },
        [self](const std::string&) {
            if (ZentraAds* a = self.get()) a->BannerError();
        });
}

// The flag is set before the fallback call, so a failure reported from within that call cannot
// start a second one. Later failures only take the banner background away.
void ZentraAds::BannerError() {
    if (!OnBannerAdsLoaded) {
        OnBannerAdsLoaded = true;
        AdFallback::NextBanner(AdProvider);
    }
    if (AdsManager* ads = AdsManager::Instance.get()) ads->DisableBannerBG();
}

void ZentraAds::ShowBnr() {
    if (ZentraService* service = Service()) service->ShowBanner(RemoteValues().Zentra_Banner_ID);
    if (AdsManager* ads = AdsManager::Instance.get()) ads->EnableBannerBG();
}

void ZentraAds::HideBnr() {
    // Service() needs no null check here: IsBannerLoaded is true only when a service exists.
    if (IsBannerLoaded()) Service()->HideBanner();
}

bool ZentraAds::IsBannerLoaded() const {
    const ZentraService* service = Service();
    return service && service->IsBannerLoaded();
}

}  // namespace wl
