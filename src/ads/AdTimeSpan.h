#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"

namespace wl {

/// A cool-down between interstitials, kept in the stored preferences so it holds across
/// restarts: CanShowAdNow() says whether it has run out, claimAd() starts a new one.
class AdTimeSpan : public Component {
    WL_COMPONENT(AdTimeSpan)
public:
    using DateTime = std::chrono::system_clock::time_point;
    using TimeSpan = std::chrono::system_clock::duration;

    /// The stored-preference key of the next allowed time.
    static constexpr const char* NextSpinRewardTime = "Ad_TimeSpan_TIME";

    int32_t IntervalHours = 0;
    int32_t IntervalMinutes = 0;
    int32_t IntervalSeconds = 25;

    /// The first live timer; later copies destroy their own object.
    static AdTimeSpan* Instance() { return instance_.get(); }

    void Awake() override;

    /// The stored next allowed time, or now when none is stored (or the stored text is unusable).
    DateTime GetNextRewardTime() const;
    DateTime NextRewardTime() const { return GetNextRewardTime(); }
    /// The next allowed time minus now.
    TimeSpan TimeUntilReward() const;
    /// True when the cool-down has run out.
    bool CanShowAdNow() const;
    /// Starts a new cool-down of the configured length.
    void claimAd();
    void ResetNextReward();
    /// Stores `time` and saves the stored preferences at once.
    void StoreNextRewardTime(DateTime time);

    /// `time` as the decimal text of its binary date-time (a local time: bit 63 set, the low 62
    /// bits the instant in UTC as 100-ns ticks since 0001-01-01).
    static std::string ToBinaryText(DateTime time);
    /// The instant in a binary date-time text; none when it is not an integer or not a date.
    static std::optional<DateTime> FromBinaryText(const std::string& text);

private:
    /// The stored next allowed time, or `now` when none is stored.
    DateTime NextRewardTimeFrom(DateTime now) const;

    static inline Ref<AdTimeSpan> instance_;
    // Kept apart for each world the process runs (see ProcessWorld).
    [[maybe_unused]] static inline const bool tracked_ = ProcessState::Track(instance_);
};

}  // namespace wl
