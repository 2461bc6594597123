#pragma once
#include <vector>

#include "platform/services/app/AnalyticsService.h"

namespace wl {

/// Test double: keeps every event in memory, in order.
class FakeAnalytics final : public AnalyticsService {
public:
    struct Event {
        std::string name;
        EventParams params;
        bool operator==(const Event&) const = default;
    };

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const EventParams& params) override;
    int PendingRequests() const override;

    /// Everything logged so far.
    const std::vector<Event>& Events() const;

private:
    std::vector<Event> events_;
};

}  // namespace wl
