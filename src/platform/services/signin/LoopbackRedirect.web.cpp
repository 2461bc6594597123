#include "platform/services/signin/LoopbackRedirect.h"

namespace wl {

// A page cannot listen on a port: in the browser the redirect never starts, and a sign-in through
// a provider fails at once with "cannot listen on 127.0.0.1" (the built-in account still works).

struct LoopbackRedirect::State {};

LoopbackRedirect::LoopbackRedirect() = default;
LoopbackRedirect::~LoopbackRedirect() = default;

bool LoopbackRedirect::Start() { return false; }

std::string LoopbackRedirect::RedirectUri() const { return ""; }

void LoopbackRedirect::SetCheck(std::function<bool(const std::map<std::string, std::string>&)>) {}

LoopbackRedirect::Answer LoopbackRedirect::Wait(std::chrono::milliseconds) { return {{}, false, true}; }

void LoopbackRedirect::Cancel() {}

}  // namespace wl
