/*
 * Simulates AdMob on the desktop: requests wait out the configured latency on the TestAdStage, are
 * then refused or filled, and answer through the event strand. The service, its ads and its
 * banners share one Core, which holds the behaviour, the fill draws, the serial number of served
 * ads and the strand. Delayed answers hold the Core or the banner weakly, so a pending one lapses
 * when its target is gone. Handlers run on the strand's thread, while the stage is driven from the
 * calls and the timed answers.
 */
#include "platform/services/ads/DesktopAdmob.h"

#include <cmath>

#include "platform/services/ads/TestAdStage.h"
#include "platform/system/Application.h"

namespace wl {

namespace {

// Banner calls address the stage's banner by this name, so showing, hiding and removing must all
// use the same one.
constexpr const char* kNetwork = "AdMob";
const AdError kNoFill{3, "No fill."};
const AdError kBadUnit{1, "Invalid ad unit id."};
const AdError kNetworkError{2, "Network error."};

// Why a load comes back empty, if it does: a load needs a unit, the network (the simulated
// outage too) and then a fill.
std::optional<AdError> LoadRefusal(bool validUnit, FillDecider& fill) {
    // The order matters for repeatable runs: a load refused for its unit or the network takes no
    // fill draw, so the seeded sequence moves on only with loads that get as far as the fill.
    if (!validUnit) return kBadUnit;
    if (!Application::IsNetworkReachable()) return kNetworkError;
    if (!fill.NextFills()) return kNoFill;
    return std::nullopt;
}

std::string ResponseInfo(int served) {
    return "{ ResponseId: desktop-test-" + std::to_string(served) +
           ", MediationAdapter: DesktopTestAdapter, Network: AdMob }";
}

// The handler as it is now, delivered later on the network's thread.
template <class Handler, class... Args>
void Emit(AdEventStrand& strand, const Handler& handler, Args... args) {
    // Handler and arguments are copied into the event, so changing the handler afterwards does not
    // affect it. An unset handler posts nothing.
    if (handler) strand.Post([handler, args...] { handler(args...); });
}

class DesktopFullScreenAd final : public FullScreenAd {
public:
    // `served_` reads the member `core_`, the parameter having been moved from, so `core_` must
    // stay declared before it. The counter is shared by all formats, banners and native ads.
    DesktopFullScreenAd(AdFormat format, std::shared_ptr<DesktopAdmob::Core> core)
        : format_(format), core_(std::move(core)), served_(++core_->served) {}

    AdFormat format() const override { return format_; }
    bool CanShowAd() const override { return !shown_ && !destroyed_; }
    std::string GetResponseInfo() const override { return ResponseInfo(served_); }
    void Destroy() override { destroyed_ = true; }

    // Every refusal is reported through the failure handler instead of a return value. On success
    // the stage gets the callbacks for click, reward and close, and the opening events are posted
    // here.
    void Show(std::function<void(AdReward)> onReward) override {
        AdEventStrand& strand = core_->strand;
        if (!CanShowAd())
            return Emit(strand, handlers.OnAdFullScreenContentFailed, AdError{4, "The ad was already used."});
        // Set before the remaining checks, so an ad that fails to open is used up too and a new
        // one has to be loaded.
        shown_ = true;
        if (core_->behaviour.failToOpen)
            return Emit(strand, handlers.OnAdFullScreenContentFailed,
                        AdError{5, "The ad failed to open (fail_to_open)."});
        TestAdStage& stage = TestAdStage::Get();
        if (stage.IsFullScreenUp())
            return Emit(strand, handlers.OnAdFullScreenContentFailed, AdError{6, "Another full-screen ad is showing."});
        const bool rewarded = format_ == AdFormat::Rewarded || format_ == AdFormat::RewardedInterstitial;
        // The stage's callbacks keep this copy and the Core, not the ad, so click, reward and
        // close are still reported if the game lets go of the ad while it is showing.
        const FullScreenAdHandlers h = handlers;
        // Formats without a reward pass 0 seconds. An empty `onReward` is harmless, as Emit skips
        // it.
        stage.ShowFullScreen({kNetwork, format_, rewarded ? core_->behaviour.rewardSeconds : 0,
                              [core = core_, h] { Emit(core->strand, h.OnAdClicked); },
                              [core = core_, onReward] {
                                  Emit(core->strand, onReward, AdReward{"coins", 10});
                              },
                              [core = core_, h] { Emit(core->strand, h.OnAdFullScreenContentClosed); }});
        Emit(strand, h.OnAdFullScreenContentOpened);
        Emit(strand, h.OnAdImpressionRecorded);
        // The value is in micros: 1000 is 0.001 USD.
        Emit(strand, h.OnAdPaid, AdValue{1000, "USD"});
    }

private:
    AdFormat format_;
    std::shared_ptr<DesktopAdmob::Core> core_;
    int served_;
    bool shown_ = false;
    bool destroyed_ = false;
};

// Must be owned by a shared_ptr, as CreateBannerView makes it: otherwise the weak pointer taken in
// LoadAd is empty and the load never answers.
class DesktopBannerView final : public BannerView, public std::enable_shared_from_this<DesktopBannerView> {
public:
    DesktopBannerView(std::shared_ptr<DesktopAdmob::Core> core, bool validUnit, AdSize size, AdPosition position)
        : core_(std::move(core)), validUnit_(validUnit), size_(size), position_(position) {}

    void LoadAd(const AdRequest& request) override {
        // Only the presence of the key counts, not its value. IsCollapsible() reports it once a
        // load has filled.
        collapsible_ = request.extras.contains("collapsible");
        std::weak_ptr<DesktopBannerView> weak = weak_from_this();
        TestAdStage::Get().After(core_->behaviour.latencySeconds, [weak] {
            if (auto self = weak.lock()) self->Answer();
        });
    }
    void Show() override {
        // Before the load answers there is no banner to change, so Show and Hide just record the
        // wish and Answer() applies it.
        hidden_ = false;
        if (loaded_ && !destroyed_) TestAdStage::Get().SetBannerVisible(kNetwork, true);
    }
    void Hide() override {
        hidden_ = true;
        if (loaded_ && !destroyed_) TestAdStage::Get().SetBannerVisible(kNetwork, false);
    }
    void Destroy() override {
        // The `destroyed_` test keeps a second Destroy() from removing a banner that another view
        // has since placed under the same network name.
        if (loaded_ && !destroyed_) TestAdStage::Get().RemoveBanner(kNetwork);
        destroyed_ = true;
    }
    bool IsCollapsible() const override { return loaded_ && collapsible_; }
    std::string GetResponseInfo() const override { return loaded_ ? ResponseInfo(served_) : ""; }

private:
    void Answer() {
        // Destroy() may come during the latency. The load then ends without any event and takes no
        // fill draw.
        if (destroyed_) return;
        if (const auto refused = LoadRefusal(validUnit_, core_->fill))
            return Emit(core_->strand, OnBannerAdLoadFailed, *refused);
        loaded_ = true;
        served_ = ++core_->served;
        TestAdStage& stage = TestAdStage::Get();
        stage.ShowBanner({kNetwork, position_, size_, collapsible_});
        // The stage shows a new banner at once, so a Hide() made during the load has to be
        // repeated here.
        if (hidden_) stage.SetBannerVisible(kNetwork, false);
        Emit(core_->strand, OnBannerAdLoaded);
    }

    std::shared_ptr<DesktopAdmob::Core> core_;
    bool validUnit_;
    AdSize size_;
    AdPosition position_;
    bool collapsible_ = false;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    int served_ = 0;
};

// A round badge on a soft square: the test native ad's icon.
SpriteRef TestIcon() {
    constexpr int kSize = 96;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "test-native-ad-icon";
    sprite->width = sprite->height = kSize;
    sprite->rgba.resize(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = static_cast<float>(x) - kSize / 2.f, dy = static_cast<float>(y) - kSize / 2.f;
            // The radius is 96 * 0.28 = 26.88 around (48, 48): the pixel at (48, 22) is 26 away
            // and white, the one at (48, 21) is 27 away and background.
            const bool dot = std::sqrt(dx * dx + dy * dy) < kSize * 0.28f;
            uint8_t* p = &sprite->rgba[(y * kSize + x) * 4];
            p[0] = dot ? 255 : 26;
            // Green rises from 115 in the top row to 162 in the bottom one (115 + 95 / 2), a soft
            // vertical gradient.
            p[1] = dot ? 255 : static_cast<uint8_t>(115 + y / 2);
            p[2] = dot ? 255 : 232;
            p[3] = 255;
        }
    return sprite;
}

class DesktopNativeAd final : public NativeAd {
public:
    explicit DesktopNativeAd(int served) : served_(served) {}
    SpriteRef GetIconTexture() const override { return icon_; }
    std::string GetHeadlineText() const override { return "Test Ad: Flock Friends"; }
    std::string GetBodyText() const override { return "Native test ad #" + std::to_string(served_) + " \u00b7 AdMob"; }
    // Reports success for any object but keeps no reference to it, so its lifetime does not matter
    // here.
    bool RegisterIconImageGameObject(GameObject* object) override { return object != nullptr; }
    bool RegisterAdChoicesLogoGameObject(GameObject* object) override { return object != nullptr; }
    void Destroy() override {}

private:
    int served_;
    SpriteRef icon_ = TestIcon();
};

}  // namespace

// A fixed size, whatever the window or orientation.
AdSize AdSize::AnchoredAdaptiveFullWidth() { return {360, 57, true}; }

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewarded interstitial";
        case AdFormat::AppOpen: return "app open";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new format lacks a name.
    return "";
}

DesktopAdmob::DesktopAdmob(const AdBehaviour& behaviour, MainThreadQueue* tickets)
    : core_(std::make_shared<Core>(behaviour, tickets)) {}

// Unsubscribing comes first so that no new app state is posted while the strand drains. The strand
// is stopped explicitly because ads and banners may keep the Core alive after the service; later
// posts are then dropped.
DesktopAdmob::~DesktopAdmob() {
    for (int id : appStateSubscriptions_) AppStateEvents::Unsubscribe(id);
    core_->strand.Stop();  // nothing is delivered once the service is gone
}

void DesktopAdmob::AfterLatency(std::function<void(Core&)> answer) {
    // A strong pointer here would keep the Core alive until the timer fires. The lock holds it
    // just while `answer` runs.
    std::weak_ptr<Core> weak = core_;
    TestAdStage::Get().After(core_->behaviour.latencySeconds, [weak, answer = std::move(answer)] {
        if (auto core = weak.lock()) answer(*core);
    });
}

void DesktopAdmob::Initialize(std::function<void()> onComplete) {
    AfterLatency([onComplete](Core& core) { Emit(core.strand, onComplete); });
}

void DesktopAdmob::SubscribeAppState(std::function<void(AppState)> listener) {
    std::weak_ptr<Core> weak = core_;
    // The listener runs on the strand like the other events, not in the call that reports the
    // change.
    appStateSubscriptions_.push_back(AppStateEvents::Subscribe([weak, listener](AppState state) {
        if (auto core = weak.lock()) Emit(core->strand, listener, state);
    }));
}

void DesktopAdmob::Load(AdFormat format, const std::string& unitId, const AdRequest&, LoadCallback done) {
    const bool validUnit = !unitId.empty();
    std::weak_ptr<Core> weak = core_;
    AfterLatency([weak, format, validUnit, done](Core& core) {
        // With fill "never", a valid unit and a reachable network, `done` gets no ad and error 3.
        // It is called unchecked, so it must be set.
        if (const auto refused = LoadRefusal(validUnit, core.fill)) {
            core.strand.Post([done, error = *refused] { done(nullptr, error); });
            return;
        }
        // The ad needs shared ownership of the Core, which the reference cannot give. The lock
        // cannot fail, since AfterLatency holds the Core during this call.
        std::shared_ptr<FullScreenAd> ad = std::make_shared<DesktopFullScreenAd>(format, weak.lock());
        core.strand.Post([done, ad] { done(ad, std::nullopt); });
    });
}

std::shared_ptr<BannerView> DesktopAdmob::CreateBannerView(const std::string& unitId, AdSize size,
                                                           AdPosition position) {
    return std::make_shared<DesktopBannerView>(core_, !unitId.empty(), size, position);
}

void DesktopAdmob::LoadNativeAd(const std::string& unitId, const AdRequest&,
                                std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                                std::function<void(AdError)> onFailed) {
    const bool validUnit = !unitId.empty();
    AfterLatency([validUnit, onLoaded, onFailed](Core& core) {
        if (const auto refused = LoadRefusal(validUnit, core.fill)) return Emit(core.strand, onFailed, *refused);
        // Counted only after the refusal check, so failed loads leave no gaps in the ad numbers.
        std::shared_ptr<NativeAd> ad = std::make_shared<DesktopNativeAd>(++core.served);
        Emit(core.strand, onLoaded, ad);
    });
}

}  // namespace wl
