#pragma once
#include <functional>
#include <map>
#include <string>

namespace wl {

using LoopbackQuery = std::map<std::string, std::string>;

/// What the listener answers a request to its path with (no page when `html` is empty).
struct LoopbackReply {
    int status = 200;
    std::string html;
};

/// The HTTP server behind the sign-in's loopback listener. On Linux it lives in a module of its
/// own, loaded at the first provider sign-in. It answers every request to its path through the
/// handler and keeps serving until Stop(): a request that is not the awaited one ends nothing.
class LoopbackHttp {
public:
    virtual ~LoopbackHttp() = default;
    /// Serves GET `path` through `handle` (called on the serving thread; each connection has a
    /// short deadline of its own for its request and answer) and binds 127.0.0.1 on a port the system picks: the port,
    /// or 0 when none could be bound.
    virtual int Bind(const std::string& path, std::function<LoopbackReply(const LoopbackQuery&)> handle) = 0;
    /// Serves until Stop() (blocking: it gets a thread of its own).
    virtual void Listen() = 0;
    virtual bool IsRunning() const = 0;
    /// Ends Listen() (any thread).
    virtual void Stop() = 0;
};

}  // namespace wl

/// A new server (destroyed through the interface), or null when it cannot be had.
extern "C" wl::LoopbackHttp* wl_loopback_http_new();
