#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace wl {

/// The one-shot listener of a native app's browser sign-in (RFC 8252): it binds 127.0.0.1 on a
/// port the system picks, takes the first request to its path that passes the check, answers the
/// browser with a short page and stops; requests that fail the check are answered 400 and the
/// listener goes on. Destroying it frees the port.
class LoopbackRedirect {
public:
    /// What came back: the query parameters of the redirect, or why nothing did.
    struct Answer {
        std::map<std::string, std::string> query;
        bool timedOut = false;
        bool cancelled = false;
    };

    LoopbackRedirect();
    ~LoopbackRedirect();
    LoopbackRedirect(const LoopbackRedirect&) = delete;
    LoopbackRedirect& operator=(const LoopbackRedirect&) = delete;

    /// Binds and starts serving; false when no port could be bound.
    bool Start();
    /// "http://127.0.0.1:PORT/callback", the redirect address to register with the request.
    std::string RedirectUri() const;
    /// Checks each request before the browser sees its page: `accept` says whether it is the
    /// redirect awaited (its `state`); one that is not is refused and changes nothing.
    void SetCheck(std::function<bool(const std::map<std::string, std::string>&)> accept);
    /// Blocks until the redirect came, `timeout` passed or Cancel() was called; then stops listening.
    Answer Wait(std::chrono::milliseconds timeout);
    /// Ends a Wait at once (any thread).
    void Cancel();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace wl
