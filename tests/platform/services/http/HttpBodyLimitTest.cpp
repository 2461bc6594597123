// The answer's size limit holds however the server frames the body.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/services/ServiceTestSupport.h"
#include "platform/services/http/HttpGet.h"

namespace wl {
namespace {

// The limit is inclusive: a body of exactly kLimit bytes arrives whole, while the two refused
// bodies are twice as large, one chunked and one with its length announced.
TEST(HttpBodyLimit, AnAnswerLargerThanTheLimitFailsWhateverItsFraming) {
    // The client may hang up while the server is still sending; a write to the closed socket would
    // otherwise raise SIGPIPE and end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    constexpr size_t kLimit = 1u << 20;
    const std::string piece(64 * 1024, 'x');
    test::LocalHttpServer server;
    // Chunked: no length is announced, so only the reading itself can stop it.
    server.Routes().Get("/chunked", [&](const httplib::Request&, httplib::Response& res) {
        // The provider is called repeatedly, and sent lives in its closure, so each response
        // counts from zero. Sixteen pieces of 64 KiB make exactly 1 MiB, so the seventeenth passes
        // the limit, well before the 32 on offer.
        res.set_chunked_content_provider("application/octet-stream",
                                         [&, sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
                                             if (sent >= 2 * kLimit) {
                                                 sink.done();
                                                 return true;
                                             }
                                             sent += piece.size();
                                             return sink.write(piece.data(), piece.size());
                                         });
    });
    server.Routes().Get("/announced", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(2 * kLimit, 'x'), "application/octet-stream");
    });
    server.Routes().Get("/fits", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(kLimit, 'x'), "application/octet-stream");
    });
    server.Start();
    const std::pair<const char*, bool> cases[] = {{"/chunked", false}, {"/announced", false}, {"/fits", true}};
    for (const auto& [path, fits] : cases) {
        SCOPED_TRACE(path);
        const HttpResponse answer = HttpGet(server.Url(path), std::chrono::seconds(5), kLimit);
        if (fits) {
            EXPECT_EQ(answer.transportError, "");
            EXPECT_EQ(answer.body.size(), kLimit);
            continue;
        }
        // The message carries the limit in bytes, 1 << 20 = 1048576, and the part already read
        // must not be handed out.
        EXPECT_EQ(answer.transportError, "answer larger than 1048576 bytes");
        EXPECT_TRUE(answer.body.empty());
    }
}

}  // namespace
}  // namespace wl
