/*
 * Sends real requests to the loopback listener that waits for a sign-in redirect, and feeds raw
 * request text to the function that answers it. The check given to SetCheck decides which callback
 * is the awaited one: others are refused and the listener waits on, while an accepted one ends
 * Wait with its query. The tests visit first and call Wait afterwards.
 */
#include "platform/services/signin/LoopbackRedirect.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <thread>
#include <vector>

#include "platform/services/ServiceTestSupport.h"
#include "platform/services/signin/LoopbackRequest.h"

namespace wl {
namespace {

using namespace std::chrono_literals;

// Takes what follows the last colon; stoi stops at the first character that is not a digit, so a
// path after the port does no harm.
int PortOf(const LoopbackRedirect& redirect) {
    const std::string uri = redirect.RedirectUri();
    return std::stoi(uri.substr(uri.rfind(':') + 1));
}

// A connection that sends the start of a request and then nothing more, as a slow client does.
int SlowConnection(int port, const char* start) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a signal. The
    // descriptor is returned in either case and the caller closes it.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        ::send(fd, start, std::strlen(start), MSG_NOSIGNAL);
    return fd;
}

struct Browser {
    // Stays -1 when no answer came at all, which matches no HTTP status a test expects.
    int status = -1;
    std::string page;
};

Browser Visit(int port, const std::string& target) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(3, 0);
    client.set_read_timeout(3, 0);
    const auto answer = client.Get(target);
    return answer ? Browser{answer->status, answer->body} : Browser{};
}

class LoopbackRedirectTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::signal(SIGPIPE, SIG_IGN);
        ASSERT_TRUE(redirect_.Start());
        redirect_.SetCheck([](const auto& query) {
            const auto state = query.find("state");
            return state != query.end() && state->second == "s3cret";
        });
    }
    LoopbackRedirect redirect_;
};

// A port scan, another page and a crowd of clients that never finish their request come first;
// the real redirect a moment later must still get through and end the wait.
TEST_F(LoopbackRedirectTest, StrayAndSlowRequestsLeaveTheListenerWaitingForTheRealRedirect) {
    const int port = PortOf(redirect_);
    std::vector<int> slow;
    // The connections stay open until the end of the test, so all 40 unfinished requests are there
    // while the real redirect is served.
    for (int i = 0; i < 40; ++i) slow.push_back(SlowConnection(port, "G"));
    // On the callback path a wrong or missing state gives 400; any other path gives 404.
    const struct {
        const char* target;
        int status;
    } strays[] = {{"/callback?state=forged&code=x", 400}, {"/callback", 400}, {"/", 404}, {"/favicon.ico", 404}};
    for (const auto& stray : strays) EXPECT_EQ(Visit(port, stray.target).status, stray.status) << stray.target;

    // %2B has to arrive as a plus sign, "c+1". A bare plus in a query would be read as a space.
    const Browser real = Visit(port, "/callback?code=c%2B1&state=s3cret");
    EXPECT_EQ(real.status, 200);
    EXPECT_NE(real.page.find("Signed in"), std::string::npos);
    const LoopbackRedirect::Answer answer = redirect_.Wait(1s);
    EXPECT_FALSE(answer.timedOut);
    EXPECT_EQ(answer.query.at("code"), "c+1");
    for (const int fd : slow) ::close(fd);
}

// The awaited redirect that carries no code is no sign-in, and the browser is told so.
TEST_F(LoopbackRedirectTest, ARedirectWithoutACodeShowsAFailurePage) {
    for (const char* target : {"/callback?state=s3cret",
                               "/callback?state=s3cret&code=", "/callback?state=s3cret&error=server_error&code=x"}) {
        SCOPED_TRACE(target);
        // Each target needs a listener of its own, since an accepted redirect ends the wait. The
        // third target carries a code as well, but its error decides.
        LoopbackRedirect redirect;
        ASSERT_TRUE(redirect.Start());
        redirect.SetCheck([](const auto& query) { return query.contains("state"); });
        const Browser page = Visit(PortOf(redirect), target);
        EXPECT_EQ(page.page.find("Signed in"), std::string::npos) << page.page;
        EXPECT_NE(page.page.find("not completed"), std::string::npos);
        EXPECT_FALSE(redirect.Wait(1s).timedOut);
    }
}

TEST(LoopbackRequestTest, RequestsAreAnsweredByWhatTheyAre) {
    const auto handle = [](const LoopbackQuery& query) {
        return LoopbackReply{200, query.contains("code") ? "code=" + query.at("code") : "none"};
    };
    // In the first request %20 and the plus both become spaces and the first of two codes counts,
    // giving "a b c". A request line without an HTTP version is malformed. The last request never
    // ends its headers and is refused because its 20000 characters pass the limit of 16384.
    const struct {
        std::string request;
        const char* statusLine;
        const char* page;
    } cases[] = {
        {"GET /cb?code=a%20b+c&code=second HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200", "code=a b c"},
        {"GET /cb HTTP/1.0\r\n\r\n", "HTTP/1.1 200", "none"},
        {"POST /cb?code=a HTTP/1.1\r\n\r\n", "HTTP/1.1 405", ""},
        {"GET /other?code=a HTTP/1.1\r\n\r\n", "HTTP/1.1 404", ""},
        {"GET /cb?code=a\r\n\r\n", "HTTP/1.1 400", ""},
        {"\x16\x03\x01 hello from TLS\r\n\r\n", "HTTP/1.1 400", ""},
        {"GET /cb?code=" + std::string(20000, 'a'), "HTTP/1.1 431", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.substr(0, 40));
        const std::string answer = AnswerLoopbackRequest(c.request, "/cb", 16 * 1024, handle);
        EXPECT_TRUE(answer.starts_with(c.statusLine)) << answer.substr(0, 40);
        EXPECT_TRUE(answer.ends_with("\r\n\r\n" + std::string(c.page))) << answer;
    }
}

}  // namespace
}  // namespace wl
