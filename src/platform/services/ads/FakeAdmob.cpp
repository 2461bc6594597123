/*
 * Answers AdMob calls from flags the test sets, before the call returns, and keeps a record of
 * each load and of the ads and banners it hands out. A test sets the fills, runs the code under
 * test, then fetches the ad with LastAd and plays the user's part with EarnReward, Click and
 * Close. Because callbacks run inside the call, state is updated before they are invoked, so they
 * may call back into the double.
 */
#include "platform/services/ads/FakeAdmob.h"

namespace wl {

namespace {

// A native ad with fixed texts; registering succeeds for any object that is not null.
class FakeNativeAd final : public NativeAd {
public:
    explicit FakeNativeAd(bool hasIcon) {
        if (!hasIcon) return;
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "fake-native-icon";
        sprite->width = sprite->height = 2;
        // 2 x 2 pixels with 4 bytes each make 16 bytes, all 255: an opaque white square.
        sprite->rgba.assign(16, 255);
        icon_ = sprite;
    }
    SpriteRef GetIconTexture() const override { return icon_; }
    std::string GetHeadlineText() const override { return "Fake headline"; }
    std::string GetBodyText() const override { return "Fake body"; }
    bool RegisterIconImageGameObject(GameObject* object) override { return object != nullptr; }
    bool RegisterAdChoicesLogoGameObject(GameObject* object) override { return object != nullptr; }
    void Destroy() override {}

private:
    SpriteRef icon_;
};

}  // namespace

void FakeAdmob::Ad::Show(std::function<void(AdReward)> onReward) {
    // Read before shown_ is set, since CanShowAd is false from then on. A failed show uses the ad
    // up too, and its reward callback is not kept.
    const bool usable = CanShowAd();
    shown_ = true;
    if (!usable || failToOpen_) {
        if (handlers.OnAdFullScreenContentFailed) handlers.OnAdFullScreenContentFailed({5, "fake failure to open"});
        return;
    }
    onReward_ = std::move(onReward);
    if (handlers.OnAdFullScreenContentOpened) handlers.OnAdFullScreenContentOpened();
    if (handlers.OnAdImpressionRecorded) handlers.OnAdImpressionRecorded();
}

// Without a successful Show there is no stored callback, so this does nothing.
void FakeAdmob::Ad::EarnReward(AdReward reward) {
    if (onReward_) onReward_(reward);
}

void FakeAdmob::Ad::Click() {
    if (handlers.OnAdClicked) handlers.OnAdClicked();
}

void FakeAdmob::Ad::Close() {
    if (handlers.OnAdFullScreenContentClosed) handlers.OnAdFullScreenContentClosed();
}

void FakeAdmob::Banner::LoadAd(const AdRequest& r) {
    // Kept even when the load fails, because IsCollapsible looks at the extras of the latest
    // request.
    request = r;
    if (owner_.bannerFills) {
        visible = true;
        if (OnBannerAdLoaded) OnBannerAdLoaded();
    } else if (OnBannerAdLoadFailed) {
        OnBannerAdLoadFailed({3, "fake no fill"});
    }
}

void FakeAdmob::Initialize(std::function<void()> onComplete) {
    ++initializeCount_;
    pendingInit_ = std::move(onComplete);
    if (initializeAtOnce) CompleteInitialization();
}

void FakeAdmob::CompleteInitialization() {
    if (auto done = std::move(pendingInit_)) {
        // Emptied before the call, so a second CompleteInitialization does nothing and an
        // Initialize made from inside the callback is not wiped.
        pendingInit_ = nullptr;
        done();
    }
}

void FakeAdmob::SetAppState(AppState state) {
    if (appState_) appState_(state);
}

void FakeAdmob::Load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback done) {
    // Recorded before the fill is decided, so LoadCount includes loads that failed.
    loads_.push_back({format, unitId, request});
    if (!fills_[static_cast<int>(format)]) {
        done(nullptr, AdError{3, "fake no fill"});
        return;
    }
    // The ad copies failToOpen now; changing the flag later affects ads loaded afterwards, not
    // this one.
    auto ad = std::make_shared<Ad>(format, failToOpen);
    ads_.push_back(ad);
    done(ad, std::nullopt);
}

std::shared_ptr<BannerView> FakeAdmob::CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) {
    // The banner keeps a reference to this double and reads bannerFills through it, so the double
    // must outlive any LoadAd on the banner.
    auto banner = std::make_shared<Banner>(*this, unitId, size, position);
    banners_.push_back(banner);
    return banner;
}

void FakeAdmob::LoadNativeAd(const std::string&, const AdRequest&,
                             std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                             std::function<void(AdError)> onFailed) {
    ++nativeLoads_;
    if (nativeFills)
        onLoaded(std::make_shared<FakeNativeAd>(nativeHasIcon));
    else
        onFailed({3, "fake no fill"});
}

int FakeAdmob::LoadCount(AdFormat format) const {
    int count = 0;
    for (const auto& load : loads_) count += load.format == format;
    return count;
}

std::shared_ptr<FakeAdmob::Ad> FakeAdmob::LastAd(AdFormat format) const {
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
        if ((*it)->format() == format) return *it;
    return nullptr;
}

}  // namespace wl
