#include "ads/AdTimeSpan.h"

#include <charconv>

#include "platform/core/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/WallClock.h"

namespace wl {

namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;  // 100 ns

constexpr uint64_t kLocalKind = 0x8000'0000'0000'0000ULL;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
/// 0001-01-01 to 1970-01-01 in ticks.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;
/// The last tick of 9999-12-31, the end of the date range.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999LL;

}  // namespace

void AdTimeSpan::Awake() {
    if (instance_ && instance_.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    // The first timer answers for every scene that comes after it.
    if (!gameObject()->parent()) Engine::Current().DontDestroyOnLoad(gameObject());
}

std::string AdTimeSpan::ToBinaryText(DateTime time) {
    const int64_t ticks = std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count() + kUnixEpochTicks;
    const uint64_t binary = (static_cast<uint64_t>(ticks) & kTicksMask) | kLocalKind;
    return std::to_string(static_cast<int64_t>(binary));
}

std::optional<AdTimeSpan::DateTime> AdTimeSpan::FromBinaryText(const std::string& text) {
    int64_t binary = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, binary);
    if (error != std::errc() || rest != end) return std::nullopt;
    const auto ticks = static_cast<int64_t>(static_cast<uint64_t>(binary) & kTicksMask);
    if (ticks > kMaxTicks) return std::nullopt;
    return DateTime(std::chrono::duration_cast<DateTime::duration>(Ticks(ticks - kUnixEpochTicks)));
}

AdTimeSpan::DateTime AdTimeSpan::GetNextRewardTime() const { return NextRewardTimeFrom(WallClock::Now()); }

AdTimeSpan::DateTime AdTimeSpan::NextRewardTimeFrom(DateTime now) const {
    const std::string stored = PlayerPrefs::GetString(NextSpinRewardTime);
    if (stored.empty()) return now;
    if (auto time = FromBinaryText(stored)) return *time;
    // Only the game writes this key, and always a date: whatever else is there means no
    // cool-down (the next claim writes a good value over it).
    Debug::LogWarning(std::string("AdTimeSpan: stored \"") + NextSpinRewardTime +
                      "\" is not a date-time; no cool-down");
    return now;
}

AdTimeSpan::TimeSpan AdTimeSpan::TimeUntilReward() const {
    // One reading of the clock: with nothing stored the next time is that same now, so the
    // span is exactly zero however the clock moves between two readings.
    const DateTime now = WallClock::Now();
    return NextRewardTimeFrom(now) - now;
}

bool AdTimeSpan::CanShowAdNow() const { return TimeUntilReward() <= TimeSpan::zero(); }

void AdTimeSpan::claimAd() { ResetNextReward(); }

void AdTimeSpan::ResetNextReward() {
    const auto interval = std::chrono::hours(IntervalHours) + std::chrono::minutes(IntervalMinutes) +
                          std::chrono::seconds(IntervalSeconds);
    StoreNextRewardTime(WallClock::Now() + interval);
}

void AdTimeSpan::StoreNextRewardTime(DateTime time) {
    PlayerPrefs::SetString(NextSpinRewardTime, ToBinaryText(time));
    PlayerPrefs::Save();
}

}  // namespace wl
