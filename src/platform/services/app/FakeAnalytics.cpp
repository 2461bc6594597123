/*
 * Appends each event to one in-memory list, a name-only event being stored with empty parameters
 * so that tests compare both alike.
 */
#include "platform/services/app/FakeAnalytics.h"

namespace wl {

void FakeAnalytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void FakeAnalytics::LogEvent(const std::string& name, const EventParams& params) { events_.push_back({name, params}); }

int FakeAnalytics::PendingRequests() const { return 0; }

const std::vector<FakeAnalytics::Event>& FakeAnalytics::Events() const { return events_; }

}  // namespace wl
