#pragma once
#include <filesystem>
#include <memory>

#include "platform/services/app/AnalyticsService.h"

namespace wl {

/// Appends one JSON object a line to <data dir>/analytics.jsonl:
/// {"time": ISO UTC text, "event": name, "params": {name: text}}. A background writer stores the
/// lines in the order they were logged; lines that cannot be written are dropped with an error.
class DesktopAnalytics final : public AnalyticsService {
public:
    explicit DesktopAnalytics(const std::filesystem::path& dataDir);

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const EventParams& params) override;
    int PendingRequests() const override;

private:
    struct Writer;
    std::shared_ptr<Writer> writer_;  // shared with the worker, so it may outlive this object
};

}  // namespace wl
