// The sign-in's loopback HTTP server: one thread, non-blocking sockets and poll. Only one browser
// redirect with a short query is ever awaited here, but anything on this machine may connect
// first (a port scan, another page, a client that sends a byte a second), so every connection has
// its own short deadline and none of them can hold the listener or end it. On Linux this file is
// a module of its own, opened at the first provider sign-in.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "platform/services/signin/LoopbackHttp.h"
#include "platform/services/signin/LoopbackRequest.h"

namespace {

using Clock = std::chrono::steady_clock;

// From the connection to the last byte of the answer: a browser needs milliseconds.
constexpr auto kConnectionDeadline = std::chrono::seconds(2);
// Beyond this many open connections the rest wait in the kernel's queue until a deadline frees one.
constexpr size_t kMostConnections = 32;
constexpr size_t kLongestRequest = 16 * 1024;
constexpr int kPollMilliseconds = 50;  // how soon Stop() is noticed

struct Connection {
    int fd = -1;
    Clock::time_point deadline;
    std::string received;
    std::string answer;  // non-empty once the request was read: what is left to send
};

class PollLoopback final : public wl::LoopbackHttp {
public:
    ~PollLoopback() override {
        for (Connection& c : connections_) ::close(c.fd);
        if (listener_ >= 0) ::close(listener_);
    }

    int Bind(const std::string& path, std::function<wl::LoopbackReply(const wl::LoopbackQuery&)> handle) override {
        path_ = path;
        handle_ = std::move(handle);
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (listener_ < 0) return 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 128) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return 0;
        return ntohs(address.sin_port);
    }

    void Listen() override {
        running_ = true;
        while (!stopping_) Serve();
        running_ = false;
    }
    bool IsRunning() const override { return running_; }
    void Stop() override { stopping_ = true; }

private:
    void Serve() {
        std::vector<pollfd> polled;
        if (connections_.size() < kMostConnections) polled.push_back({listener_, POLLIN, 0});
        for (const Connection& c : connections_)
            polled.push_back({c.fd, static_cast<short>(c.answer.empty() ? POLLIN : POLLOUT), 0});
        if (::poll(polled.data(), polled.size(), kPollMilliseconds) < 0 && errno != EINTR) return;
        if (!polled.empty() && polled[0].fd == listener_ && (polled[0].revents & POLLIN)) Accept();
        const Clock::time_point now = Clock::now();
        for (size_t i = 0; i < connections_.size();) {
            const bool open = now < connections_[i].deadline && Advance(connections_[i]);
            if (open) {
                ++i;
                continue;
            }
            ::close(connections_[i].fd);
            connections_.erase(connections_.begin() + static_cast<long>(i));
        }
    }

    void Accept() {
        while (connections_.size() < kMostConnections) {
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;
            connections_.push_back({fd, Clock::now() + kConnectionDeadline, {}, {}});
        }
    }

    // Reads or sends what the socket takes now. False once the connection is done with.
    bool Advance(Connection& c) {
        if (!c.answer.empty()) return Send(c);
        char buffer[4096];
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return false;
        if (n < 0) return true;
        c.received.append(buffer, static_cast<size_t>(n));
        if (c.received.find("\r\n\r\n") == std::string::npos && c.received.size() <= kLongestRequest) return true;
        c.answer = wl::AnswerLoopbackRequest(c.received, path_, kLongestRequest, handle_);
        return Send(c);
    }

    static bool Send(Connection& c) {
        const ssize_t n = ::send(c.fd, c.answer.data(), c.answer.size(), MSG_NOSIGNAL);
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        c.answer.erase(0, static_cast<size_t>(n));
        if (!c.answer.empty()) return true;
        ::shutdown(c.fd, SHUT_WR);
        return false;
    }

    std::string path_;
    std::function<wl::LoopbackReply(const wl::LoopbackQuery&)> handle_;
    int listener_ = -1;
    std::vector<Connection> connections_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopping_{false};
};

}  // namespace

extern "C" __attribute__((visibility("default"))) wl::LoopbackHttp* wl_loopback_http_new() {
    try {
        return new PollLoopback();
    } catch (...) {
        return nullptr;
    }
}
