/*
 * Receives one browser redirect on a small local web server and hands its query to a waiting
 * thread. Start binds a port and runs the server on a thread of its own, RedirectUri then names
 * that port, and Wait blocks until a request arrives, Cancel is called or the time is up, and
 * stops the server. The handler and the callers meet in State, whose mutex guards the query, the
 * check and the cancel flag.
 */
#include "platform/services/LoopbackRedirect.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace wl {

namespace {

constexpr const char* kPath = "/callback";

constexpr const char* kDonePage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Woolly Lanes</title></head>"
    "<body style=\"font-family:sans-serif;text-align:center;margin-top:20%\">"
    "<h2>Signed in</h2><p>You can close this window and go back to Woolly Lanes.</p></body></html>";

constexpr const char* kRefusedPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Woolly Lanes</title></head>"
    "<body style=\"font-family:sans-serif;text-align:center;margin-top:20%\">"
    "<h2>Sign-in not completed</h2><p>Close this window and try again from the game.</p></body></html>";

}  // namespace

struct LoopbackRedirect::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::map<std::string, std::string>> query;
    std::function<bool(const std::map<std::string, std::string>&)> accept;
    bool cancelled = false;

    void Stop() {
        // Not joinable means never started or already joined, so Wait and the destructor can both
        // call this.
        if (!thread.joinable()) return;
        server.stop();
        thread.join();
    }
};

LoopbackRedirect::LoopbackRedirect() : state_(std::make_unique<State>()) {
    State& s = *state_;
    // Small bounds: only one browser redirect with a short query ever comes here.
    s.server.set_payload_max_length(16 * 1024);
    s.server.set_read_timeout(5, 0);
    s.server.Get(kPath, [&s](const httplib::Request& request, httplib::Response& response) {
        std::map<std::string, std::string> query;
        // emplace keeps an entry that is already there, so a repeated key, as in a=1&a=2, ends up
        // with the first value, 1.
        for (const auto& [key, value] : request.params) query.emplace(key, value);
        std::unique_lock lock(s.mutex);
        if (s.query) {  // a second request (a reload): the first one counts
            response.status = 409;
            return;
        }
        // The check runs with the mutex held, so it must not call SetCheck or Cancel, which lock
        // the same mutex. With no check set, the query is accepted.
        const bool accepted = !s.accept || s.accept(query);
        response.set_content(accepted && !query.contains("error") ? kDonePage : kRefusedPage, "text/html");
        if (!accepted) response.status = 400;
        s.query = std::move(query);
        s.changed.notify_all();
    });
}

LoopbackRedirect::~LoopbackRedirect() { state_->Stop(); }

bool LoopbackRedirect::Start() {
    State& s = *state_;
    s.port = s.server.bind_to_any_port("127.0.0.1");
    if (s.port <= 0) return false;
    s.thread = std::thread([&s] { s.server.listen_after_bind(); });
    // A stop that comes before the loop runs would be lost; the loop starts at once.
    for (int i = 0; i < 1000 && !s.server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// The port is 0 until Start has succeeded, so the address is usable only after that.
std::string LoopbackRedirect::RedirectUri() const { return "http://127.0.0.1:" + std::to_string(state_->port) + kPath; }

void LoopbackRedirect::SetCheck(std::function<bool(const std::map<std::string, std::string>&)> accept) {
    std::lock_guard lock(state_->mutex);
    state_->accept = std::move(accept);
}

LoopbackRedirect::Answer LoopbackRedirect::Wait(std::chrono::milliseconds timeout) {
    State& s = *state_;
    Answer answer;
    {
        std::unique_lock lock(s.mutex);
        // The predicate is tested before sleeping, so a request or a Cancel that came before Wait
        // ends it at once. False means the time ran out with neither.
        const bool ended = s.changed.wait_for(lock, timeout, [&s] { return s.query.has_value() || s.cancelled; });
        if (s.query) {
            answer.query = *s.query;
        } else {
            answer.cancelled = s.cancelled;
            answer.timedOut = !ended;
        }
    }
    // The lock is released by now: Stop joins the server thread, and a handler still running there
    // may need the mutex to finish.
    s.Stop();
    return answer;
}

void LoopbackRedirect::Cancel() {
    std::lock_guard lock(state_->mutex);
    state_->cancelled = true;
    state_->changed.notify_all();
}

}  // namespace wl
