/*
 * Receives the browser's redirect on a local port and hands its query to the thread blocked in
 * Wait. Start binds and runs the server on its own thread; requests reach State::Answer there,
 * which stores the first accepted query and wakes Wait. Start has to come before RedirectUri,
 * since the address contains the bound port. The object serves one sign-in: neither a stored query
 * nor a cancellation is ever reset.
 */
#include "platform/services/signin/LoopbackRedirect.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/services/signin/LoopbackHttp.h"

namespace wl {

namespace {

constexpr const char* kPath = "/callback";

constexpr const char* kDonePage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Woolly Lanes</title></head>"
    "<body style=\"font-family:sans-serif;text-align:center;margin-top:20%\">"
    "<h2>Signed in</h2><p>You can close this window and go back to Woolly Lanes.</p></body></html>";

constexpr const char* kFailedPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Woolly Lanes</title></head>"
    "<body style=\"font-family:sans-serif;text-align:center;margin-top:20%\">"
    "<h2>Sign-in not completed</h2><p>Close this window and try again from the game.</p></body></html>";

constexpr const char* kStrayPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Woolly Lanes</title></head>"
    "<body style=\"font-family:sans-serif;text-align:center;margin-top:20%\">"
    "<h2>Not the sign-in Woolly Lanes is waiting for</h2></body></html>";

}  // namespace

struct LoopbackRedirect::State {
    std::unique_ptr<LoopbackHttp> server{wl_loopback_http_new()};
    std::thread thread;
    int port = 0;
    // Guards `query`, `accept` and `cancelled`, which the serving thread shares with callers.
    // `port` and `thread` are used without it, so Start, Wait and destruction must not overlap.
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::map<std::string, std::string>> query;
    std::function<bool(const std::map<std::string, std::string>&)> accept;
    bool cancelled = false;

    void Stop() {
        // Makes a repeated stop harmless: Wait joins the thread and the destructor calls this
        // again. It also covers a listener that never started, whose server may be null.
        if (!thread.joinable()) return;
        server->Stop();
        thread.join();
    }

    // Runs on the serving thread. `accept` is called with the mutex held, so it must not call
    // SetCheck, Cancel or Wait on the same object.
    LoopbackReply Answer(LoopbackQuery received) {
        std::unique_lock lock(mutex);
        if (query) return {409, ""};  // a second request (a reload): the first one counts
        // Anything on this machine may find the port first (a scan, another page): refused, and
        // the listener goes on waiting for the redirect that carries our state.
        if (accept && !accept(received)) return {400, kStrayPage};
        // The awaited redirect, but without a code (an error, or nothing at all): no sign-in.
        const auto code = received.find("code");
        const bool signedIn = code != received.end() && !code->second.empty() && !received.contains("error");
        LoopbackReply reply{200, signedIn ? kDonePage : kFailedPage};
        // A redirect that reports an error is stored too, so Wait ends at once and its caller can
        // read the reason from the query.
        query = std::move(received);
        changed.notify_all();
        return reply;
    }
};

LoopbackRedirect::LoopbackRedirect() : state_(std::make_unique<State>()) {}

LoopbackRedirect::~LoopbackRedirect() { state_->Stop(); }

bool LoopbackRedirect::Start() {
    State& s = *state_;
    if (!s.server) return false;
    s.port = s.server->Bind(kPath, [&s](const LoopbackQuery& query) { return s.Answer(query); });
    if (s.port <= 0) return false;
    s.thread = std::thread([&s] { s.server->Listen(); });
    // A stop that comes before the loop runs would be lost; the loop starts at once.
    for (int i = 0; i < 1000 && !s.server->IsRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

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
        // The predicate is tested before sleeping, so a redirect or Cancel that came before Wait
        // is not missed. When both have happened, the query wins and `cancelled` stays false.
        const bool ended = s.changed.wait_for(lock, timeout, [&s] { return s.query.has_value() || s.cancelled; });
        if (s.query) {
            answer.query = *s.query;
        } else {
            answer.cancelled = s.cancelled;
            answer.timedOut = !ended;
        }
    }
    // Called after the lock is released: a request being served may need the mutex in
    // State::Answer, and joining its thread while holding it would deadlock.
    s.Stop();
    return answer;
}

void LoopbackRedirect::Cancel() {
    std::lock_guard lock(state_->mutex);
    state_->cancelled = true;
    state_->changed.notify_all();
}

}  // namespace wl
