#pragma once
#include <map>
#include <string>

namespace wl {

/// Named parameters of an analytics event.
using EventParams = std::map<std::string, std::string>;

/// Records what players do. Logging never waits for the disk or the network.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    /// Records an event without parameters.
    virtual void LogEvent(const std::string& name) = 0;
    /// Records an event with parameters.
    virtual void LogEvent(const std::string& name, const EventParams& params) = 0;
    /// Events not yet stored.
    virtual int PendingRequests() const = 0;
};

}  // namespace wl
