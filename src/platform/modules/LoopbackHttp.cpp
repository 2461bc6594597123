// The loopback listener's HTTP server on cpp-httplib. On Linux this file is a module of its own
// (the game opens it at the first provider sign-in); elsewhere it is part of the services.
#include "platform/services/signin/LoopbackHttp.h"

#include <httplib.h>

#include <algorithm>

namespace {

class HttplibLoopback final : public wl::LoopbackHttp {
public:
    int Bind(const std::string& path, std::function<wl::LoopbackReply(const wl::LoopbackQuery&)> handle) override {
        // Small bounds: only one browser redirect with a short query ever comes here.
        server_.set_payload_max_length(16 * 1024);
        server_.set_read_timeout(5, 0);
        server_.Get(path, [handle = std::move(handle)](const httplib::Request& request, httplib::Response& response) {
            wl::LoopbackQuery query;
            for (const auto& [key, value] : request.params) query.emplace(key, value);
            const wl::LoopbackReply reply = handle(query);
            if (!reply.html.empty()) response.set_content(reply.html, "text/html");
            response.status = reply.status;
        });
        return std::max(0, server_.bind_to_any_port("127.0.0.1"));
    }
    void Listen() override { server_.listen_after_bind(); }
    bool IsRunning() const override { return server_.is_running(); }
    void Stop() override { server_.stop(); }

private:
    httplib::Server server_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) wl::LoopbackHttp* wl_loopback_http_new() {
    try {
        return new HttplibLoopback();
    } catch (...) {
        return nullptr;
    }
}
