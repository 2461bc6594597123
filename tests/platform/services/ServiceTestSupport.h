#pragma once
// The installed library was built with these; the header's class layouts must match it.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"

namespace wl::test {

/// Polls until `done` holds; gives up after ten seconds so that a lost answer fails the test
/// instead of hanging it.
inline bool WaitFor(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// Drains the queue on this thread, as the frame loop does, until `done` holds.
inline bool DrainUntil(MainThreadQueue& queue, const std::function<bool()>& done) {
    return WaitFor([&] {
        queue.Drain();
        return done();
    });
}

/// Collects log lines while alive.
class LogCapture {
public:
    LogCapture()
        : previous_(Debug::SetSink([this](LogLevel level, const std::string& line) {
              std::lock_guard lock(mutex_);
              lines_.push_back({level, line});
          })) {}
    ~LogCapture() { Debug::SetSink(previous_); }

    /// Whether a line of this level contains `text`.
    bool Has(LogLevel level, const std::string& text) const {
        std::lock_guard lock(mutex_);
        for (const auto& [l, line] : lines_)
            if (l == level && line.find(text) != std::string::npos) return true;
        return false;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
    Debug::Sink previous_;
};

/// A fresh directory below the system's temporary directory, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() / ("wl-services-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// An HTTP server on 127.0.0.1 at a port the system picks, serving on its own thread.
class LocalHttpServer {
public:
    httplib::Server& Routes() { return server_; }

    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Requests would wait in the backlog anyway, but a stop before the loop runs is lost.
        WaitFor([this] { return server_.is_running(); });
    }
    void Stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }
    ~LocalHttpServer() { Stop(); }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace wl::test
