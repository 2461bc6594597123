/*
 * Draws the test ads and the review card, and runs delayed work for the services on the engine's
 * real-time clock. Get creates a single stage object that survives scene loads; its Update fires
 * due timers and then advances the reward countdown. Buttons reach the stage through method names
 * registered in the constructor, and the results go back through the callbacks given with each ad
 * or review. Banners are kept per network, and each change to one is also published to SafeArea
 * and AdPresence, which must be cleared when the banner goes.
 */
#include "platform/services/ads/TestAdStage.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Covering.h"
#include "platform/core/Debug.h"
#include "platform/core/SafeArea.h"
#include "platform/services/ads/AdPresence.h"
#include "platform/system/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace wl {

namespace {

// Half of a 1280-unit canvas whose origin is the centre; at 2 units per dp, the 360 dp width is
// 720 units.
constexpr float kCanvasHalfHeight = 640;
constexpr float kDpToCanvas = 2;              // the reference canvas is a 360 dp wide phone
constexpr int kExpandedBannerHeightDp = 300;  // a collapsible banner before it is folded

// Splits 0xRRGGBB by shifting, the casts dropping the higher bits: 0x5F6368 gives 0x5F, 0x63 and
// 0x68. Alpha is rounded, so 0.45 becomes 115 (114.75).
Color Hex(unsigned rgb, float alpha = 1) {
    return Color::FromBytes(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb),
                            static_cast<uint8_t>(std::lround(alpha * 255)));
}

const Color kInk = Hex(0x202124);
const Color kGrey = Hex(0x5F6368);
const Color kBadge = Hex(0xF9AB00);
const Color kGreen = Hex(0x188038);
const Color kBlue = Hex(0x1A73E8);
const Color kStar = Hex(0xFBBC04);

Color NetworkColor(const std::string& network) {
    if (network == "AdMob") return Hex(0x1A73E8);
    if (network == "Zentra") return Hex(0x7B1FA2);
    return Hex(0x00897B);
}

GameObject* Box(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Color color) {
    GameObject* o = GameObject::Create(name, parent);
    o->rectTransform().anchoredPosition = pos;
    o->rectTransform().sizeDelta = size;
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = true;
    return o;
}

// Returns the text component, so that a caller can keep it and change the text later, as the
// countdown does.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 pos, Vector2 size,
            int fontSize, Color color, bool bold = false) {
    GameObject* o = GameObject::Create(name, parent);
    o->rectTransform().anchoredPosition = pos;
    o->rectTransform().sizeDelta = size;
    auto* label = o->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    return label;
}

// A coloured button with a centred label, bound to one of the stage's operations.
Button* LabelledButton(GameObject* parent, const std::string& name, const std::string& text, Vector2 pos, Vector2 size,
                       Color color, Color textColor, int fontSize) {
    GameObject* o = Box(parent, name, pos, size, color);
    // The child must stay named "Text": RateInCard finds the star's glyph by that path.
    Label(o, "Text", text, {0, 0}, size, fontSize, textColor, true);
    return o->AddComponent<Button>();
}

// The key of a network's strip in SafeArea, such as "banner.Zentra". Publishing and clearing both
// go through here so that they name the same strip.
std::string StripOwner(const std::string& network) { return "banner." + network; }

std::string FormatTitle(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded video";
        case AdFormat::RewardedInterstitial: return "Rewarded interstitial";
        case AdFormat::AppOpen: return "App open";
    }
    return "";
}

// Rounds up, so 4.2 s left reads "5 s" and the last fraction of a second reads "1 s", never "0 s".
std::string CountdownText(double remaining) {
    if (remaining <= 0) return "Reward earned \u2713";
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining))) + " s";
}

}  // namespace

TestAdStage& TestAdStage::Get() {
    // Searched for on each call instead of cached, so the stage found always belongs to the
    // current engine.
    if (auto* stage = Engine::Current().FindObjectOfType<TestAdStage>()) return *stage;
    GameObject* root = GameObject::Create("TestAds");
    root->rectTransform().StretchToParent();
    root->onWholeCanvas = true;  // banners at the screen's edges, full-screen ads over all of it
    Engine::Current().DontDestroyOnLoad(root);
    return *root->AddComponent<TestAdStage>();
}

TestAdStage::TestAdStage() {
    // These names are what the buttons' Bind calls refer to, so a name changed here must change
    // there too.
    RegisterMethod("TestAdClose", [this] { CloseFullScreen(); });
    RegisterMethod("TestAdVisit", [this] { VisitAdvertiser(); });
    RegisterMethod("TestBannerCollapse", [this] { CollapseBanner(); });
    RegisterMethodInt("ReviewCardStar", [this](int stars) { RateInCard(stars); });
    RegisterMethod("ReviewCardSubmit", [this] { FinishReview(); });
    RegisterMethod("ReviewCardNotNow", [this] { FinishReview(); });
}

double TestAdStage::Now() const { return Engine::Current().time().realtimeSinceStartup; }

void TestAdStage::After(double seconds, std::function<void()> work) {
    // Negative delays count as zero. The sequence number records the order of the calls, which
    // decides between timers due at the same moment.
    timers_.push_back({Now() + std::max(0.0, seconds), timerSequence_++, std::move(work)});
}

void TestAdStage::Update() {
    RunDueTimers();
    TickCountdown();
}

// Due timers are moved into a list of their own before any of them runs, because their work may
// call After and grow timers_, which would invalidate iterators into it.
void TestAdStage::RunDueTimers() {
    const double now = Now();
    std::vector<Timer> due;
    // Timers still waiting go to the front and due ones to the back; a timer due exactly now
    // counts as due.
    auto notDue = std::stable_partition(timers_.begin(), timers_.end(), [now](const Timer& t) { return t.due > now; });
    std::move(notDue, timers_.end(), std::back_inserter(due));
    timers_.erase(notDue, timers_.end());
    std::ranges::sort(
        due, [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.sequence < b.sequence; });
    for (Timer& timer : due) timer.work();  // may add new timers: they wait for a later frame
}

void TestAdStage::OnDestroy() {
    // Both registries live outside the stage, so without this the game would keep leaving room for
    // banners that no longer exist.
    for (const auto& [network, banner] : banners_) {
        AdPresence::SetBanner(network, std::nullopt);
        SafeArea::SetStrip(StripOwner(network), std::nullopt);
    }
}

// --- full-screen ads --------------------------------------------------------------------------

// The ad covers the game the way the networks' ads do on a phone: the game stands still under it
// and the back key closes it (the close button's way) once it may be closed.
void TestAdStage::RaiseCover(GameObject* root, const FullScreenAd& ad) {
    // The back key is held off until a reward has been earned, or works at once if the ad has
    // none. The close button has no such test, which is how a rewarded video can be closed early.
    auto* cover = root->AddComponent<Covering>();
    cover->adNetwork = ad.network;
    cover->adFormat = AdFormatName(ad.format);
    cover->holdsGame = [] { return true; };
    cover->onBack = [this] {
        if (fullScreen_ && (fullScreen_->ad.rewardSeconds <= 0 || fullScreen_->rewarded)) CloseFullScreen();
    };
}

void TestAdStage::ShowFullScreen(FullScreenAd ad) {
    Engine::Current().BeginConstruction();
    GameObject* root = Box(gameObject(), "TestAd", {0, 0}, {0, 0}, Hex(0x101418, 0.97f));
    root->rectTransform().StretchToParent();
    RaiseCover(root, ad);
    const Color brand = NetworkColor(ad.network);
    GameObject* header = Box(root, "Header", {0, 585}, {720, 110}, Color::White());
    GameObject* badge = Box(header, "Badge", {-270, 0}, {140, 48}, kBadge);
    Label(badge, "Text", "Test Ad", {0, 0}, {140, 48}, 24, kInk, true);
    Label(header, "Title", ad.network + " \u00b7 " + FormatTitle(ad.format), {10, 0}, {360, 60}, 28, kInk, true);
    LabelledButton(header, "Close", "\u2715", {305, 0}, {90, 90}, Hex(0x3C4043), Color::White(), 40)
        ->Bind(this, "TestAdClose");

    GameObject* creative = Box(root, "Creative", {0, 60}, {620, 700}, brand);
    Label(creative, "Headline", "Test Ad", {0, 190}, {600, 120}, 96, Color::White(), true);
    Label(creative, "Body", "Nice job! This is a test ad\nfrom " + ad.network + ".", {0, 20}, {580, 120}, 36,
          Color::White());
    Label(creative, "Kind", FormatTitle(ad.format), {0, -150}, {580, 60}, 32, Hex(0xFFFFFF, 0.8f));
    // Stays null for an ad without a reward, which TickCountdown then leaves alone.
    Text* countdown = nullptr;
    if (ad.rewardSeconds > 0)
        countdown =
            Label(root, "Countdown", CountdownText(ad.rewardSeconds), {0, -350}, {600, 60}, 36, Color::White(), true);
    LabelledButton(root, "Visit", "Visit advertiser", {0, -480}, {440, 100}, kGreen, Color::White(), 36)
        ->Bind(this, "TestAdVisit");

    // Has to come after the last use of `ad`, which is moved away here. The countdown starts from
    // this moment.
    fullScreen_ = ShownFullScreen{std::move(ad), root, countdown, Now(), false};
    Engine::Current().EndConstruction();
}

void TestAdStage::TickCountdown() {
    if (!fullScreen_ || fullScreen_->ad.rewardSeconds <= 0 || fullScreen_->rewarded) return;
    // With a 5 s reward and 1.5 s gone, 3.5 remains and the label reads "Reward in 4 s".
    const double remaining = fullScreen_->ad.rewardSeconds - (Now() - fullScreen_->shownAt);
    if (Text* countdown = fullScreen_->countdown.get()) countdown->text = CountdownText(remaining);
    if (remaining > 0) return;
    // Set before the callback, so the reward is given once, and it also unlocks the back key.
    fullScreen_->rewarded = true;
    if (fullScreen_->ad.onRewarded) fullScreen_->ad.onRewarded();
}

void TestAdStage::CloseFullScreen() {
    if (!fullScreen_) return;
    // The ad is taken out and the slot emptied before onClosed runs, so a callback may show the
    // next ad without having it cleared afterwards. It also makes a second close do nothing.
    ShownFullScreen shown = std::move(*fullScreen_);
    fullScreen_.reset();
    if (GameObject* root = shown.root.get()) {
        root->SetActive(false);  // off the covering layer now, gone at the end of the frame
        Destroy(root);
    }
    if (shown.ad.onClosed) shown.ad.onClosed();
}

void TestAdStage::VisitAdvertiser() {
    if (!fullScreen_) return;
    // A test ad has no advertiser page; the click is what the network reports.
    Debug::Log("test ad: a click on the " + fullScreen_->ad.network + " test ad");
    if (fullScreen_->ad.onClicked) fullScreen_->ad.onClicked();
}

// --- banners ----------------------------------------------------------------------------------

float TestAdStage::BannerHeight(const ShownBanner& banner) {
    // In canvas units: a 50 dp banner is 100 high, and any expanded one is 600 until it is folded.
    return static_cast<float>(banner.expanded ? kExpandedBannerHeightDp : banner.ad.size.height) * kDpToCanvas;
}

void TestAdStage::ShowBanner(const BannerAd& ad) {
    // Each network has one banner; a new one replaces the old together with its published state.
    RemoveBanner(ad.network);
    ShownBanner& banner = banners_[ad.network];
    banner.ad = ad;
    banner.expanded = ad.collapsible;
    RebuildBanner(banner);
}

// Builds the banner's objects anew from its stored state, since folding changes both its height
// and its position. The visible flag is carried over, so a hidden banner stays hidden.
void TestAdStage::RebuildBanner(ShownBanner& banner) {
    if (GameObject* old = banner.root.get()) Destroy(old);
    const BannerAd& ad = banner.ad;
    const float width = static_cast<float>(ad.size.width) * kDpToCanvas;
    const float height = BannerHeight(banner);
    const float sign = ad.position == AdPosition::Top ? 1.f : -1.f;
    // The centre lies half a height in from the canvas edge: a bottom banner 100 high sits at y =
    // -590, an expanded one of 600 at y = -340.
    GameObject* root = Box(gameObject(), "TestBanner." + ad.network, {0, sign * (kCanvasHalfHeight - height / 2)},
                           {width, height}, Hex(0xF1F3F4));
    GameObject* badge = Box(root, "Badge", {-width / 2 + 62, height / 2 - 24}, {108, 36}, kBadge);
    Label(badge, "Text", "Test Ad", {0, 0}, {108, 36}, 20, kInk, true);
    const std::string size = std::to_string(ad.size.width) + "x" + std::to_string(ad.size.height);
    Label(root, "Title", ad.network + " banner " + size + (ad.size.adaptive ? " (adaptive)" : ""), {40, 0},
          {width - 160, height}, 26, kInk, true);
    // The minus sign puts the coloured line on the side facing the game: the lower side of a top
    // banner, the upper side of a bottom one.
    Box(root, "Edge", {0, -sign * (height / 2 - 2)}, {width, 4}, NetworkColor(ad.network));
    if (banner.expanded)
        LabelledButton(root, "Fold", "\u2304", {width / 2 - 50, -sign * (height / 2 - 40)}, {80, 64}, Hex(0x3C4043),
                       Color::White(), 34)
            ->Bind(this, "TestBannerCollapse");
    root->SetAsFirstSibling();  // full-screen ads and the review card stay on top
    root->SetActive(banner.visible);
    banner.root = root;
    PublishBanner(banner);
}

void TestAdStage::PublishBanner(const ShownBanner& banner) const {
    const BannerAd& ad = banner.ad;
    // The game lays itself out in what the banner leaves free, as it would beside a real one.
    const auto edge = ad.position == AdPosition::Top ? SafeArea::Edge::Top : SafeArea::Edge::Bottom;
    // A hidden banner gives its strip back but stays listed in AdPresence as not visible. The
    // strip is measured in canvas units, while the size reported below remains the ad's own, even
    // when expanded.
    SafeArea::SetStrip(StripOwner(ad.network),
                       banner.visible ? std::optional(SafeArea::Strip{edge, BannerHeight(banner)}) : std::nullopt);
    AdPresence::SetBanner(ad.network, AdPresence::Banner{ad.network, ad.position == AdPosition::Top ? "top" : "bottom",
                                                         ad.size.width, ad.size.height, ad.size.adaptive,
                                                         ad.collapsible, banner.expanded, banner.visible});
}

void TestAdStage::SetBannerVisible(const std::string& network, bool visible) {
    auto it = banners_.find(network);
    if (it == banners_.end()) return;
    it->second.visible = visible;
    // Switching the existing object is enough, as its size and position do not depend on
    // visibility.
    if (GameObject* root = it->second.root.get()) root->SetActive(visible);
    PublishBanner(it->second);
}

void TestAdStage::RemoveBanner(const std::string& network) {
    auto it = banners_.find(network);
    if (it == banners_.end()) return;
    if (GameObject* root = it->second.root.get()) Destroy(root);
    banners_.erase(it);
    AdPresence::SetBanner(network, std::nullopt);
    SafeArea::SetStrip(StripOwner(network), std::nullopt);
}

void TestAdStage::CollapseBanner() {
    // The fold button does not say which banner it belongs to, so every expanded banner is folded.
    for (auto& [network, banner] : banners_)
        if (banner.expanded) {
            banner.expanded = false;
            RebuildBanner(banner);
        }
}

// --- review card ------------------------------------------------------------------------------

void TestAdStage::ShowReview(std::function<void()> onDone) {
    // Takes down a card that is still up, so that the new one replaces it.
    if (GameObject* old = review_.get()) Destroy(old);
    reviewDone_ = std::move(onDone);
    Engine::Current().BeginConstruction();
    GameObject* root = Box(gameObject(), "ReviewCard", {0, 0}, {0, 0}, Hex(0x000000, 0.45f));
    root->rectTransform().StretchToParent();
    root->AddComponent<Covering>()->onBack = [this] { FinishReview(); };  // back is "Not now"
    GameObject* sheet = Box(root, "Sheet", {0, -360}, {720, 560}, Color::White());
    Label(sheet, "Title", "Rate " + Application::productName(), {0, 200}, {640, 60}, 38, kInk, true);
    Label(sheet, "Note", "Test review \u00b7 nothing is posted to the store", {0, 140}, {640, 44}, 24, kGrey);
    for (int i = 1; i <= 5; ++i)
        LabelledButton(sheet, "Star" + std::to_string(i), "\u2606", {static_cast<float>(-240 + 120 * (i - 1)), 20},
                       {100, 100}, Color::White(), kStar, 72)
            ->Bind(this, "ReviewCardStar", i);
    LabelledButton(sheet, "NotNow", "Not now", {-150, -170}, {240, 84}, Color::White(), kBlue, 32)
        ->Bind(this, "ReviewCardNotNow");
    Button* submit = LabelledButton(sheet, "Submit", "Submit", {150, -170}, {240, 84}, kBlue, Color::White(), 32);
    submit->Bind(this, "ReviewCardSubmit");
    submit->interactable = false;  // a rating comes first
    review_ = root;
    Engine::Current().EndConstruction();
}

void TestAdStage::RateInCard(int stars) {
    GameObject* root = review_.get();
    if (!root) return;
    // Redraws all five stars each time, so a rating can be lowered as well as raised: 3 fills the
    // first three and empties the rest. The paths follow the names given in ShowReview.
    for (int i = 1; i <= 5; ++i)
        if (GameObject* star = root->Find("Sheet/Star" + std::to_string(i) + "/Text"))
            star->GetComponent<Text>()->text = i <= stars ? "\u2605" : "\u2606";
    if (GameObject* submit = root->Find("Sheet/Submit")) submit->GetComponent<Button>()->interactable = stars > 0;
}

// Submit, "Not now" and the back key all end here, so the callback learns that the card is
// finished but not how.
void TestAdStage::FinishReview() {
    if (GameObject* root = review_.get()) {
        root->SetActive(false);
        Destroy(root);
    }
    review_.reset();
    if (auto done = std::move(reviewDone_)) {
        // Cleared before the call, because a moved-from std::function is not guaranteed to be
        // empty, and clearing it afterwards would drop the callback of a review opened from inside
        // done.
        reviewDone_ = nullptr;
        done();
    }
}

}  // namespace wl
