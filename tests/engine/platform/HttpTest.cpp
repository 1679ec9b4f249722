/*
 * Checks the blocking Http::Get and the background HttpRequest against a real server on the
 * loopback address, so timeouts, redirects and refusals happen on actual sockets. The fixture
 * registers its routes and starts the server before the test body runs; the tests then compare
 * status, body and error text with what the route sent. The server's request count shows whether
 * the client connected at all, which matters where an address must be refused up front.
 * HttpRequest tests poll through WaitFor, since the transfer goes on beside the test. The last
 * test needs no server and checks how addresses are classified.
 */
#include "engine/platform/Http.h"
#include "engine/platform/HttpRequest.h"

#include "tests/engine/platform/LocalHttpServer.h"

#include <gtest/gtest.h>

using Engine::Http;
using Engine::HttpOptions;

namespace {

// GoogleTest builds a new fixture for each test, so each one has its own server and port, and a
// request count that starts at zero.
class HttpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server.AddRoute("/ABTestDefaultValues.json", [](int s, LocalHttpServer&) {
            LocalHttpServer::SendAll(s, LocalHttpServer::Answer("200 OK", "{\"DefaultValue\":{}}"));
        });
        server.AddRoute("/broken", [](int s, LocalHttpServer&) {
            LocalHttpServer::SendAll(s, LocalHttpServer::Answer("503 Service Unavailable", "try later"));
        });
        server.AddRoute("/slow", [](int s, LocalHttpServer& self) {
            // Announces 1000 bytes, but the loop sends at most 100, one per 50 ms or about five
            // seconds in all. The body therefore stays incomplete however long the client waits.
            LocalHttpServer::SendAll(s, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
            // A byte now and then, never the whole body, until the client gives up or the test ends.
            for (int i = 0; i < 100 && !self.Stopping(); i++) {
                LocalHttpServer::SendAll(s, "x");
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        // The Content-Length of 3000 already exceeds the 1024 bytes that Short() allows, so the
        // client can know the size before the body arrives.
        server.AddRoute("/big-declared", [](int s, LocalHttpServer&) {
            LocalHttpServer::SendAll(s, LocalHttpServer::Answer("200 OK", std::string(3000, 'b')));
        });
        server.AddRoute("/big-streamed", [](int s, LocalHttpServer&) {
            // No length announced: only counting the bytes as they come can stop it.
            LocalHttpServer::SendAll(s,
                                     "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(3000, 's'));
        });
        // Url() works inside the route because the server's constructor has already settled the
        // port. The extra header must carry its own line ending, as Answer adds none after it.
        server.AddRoute("/moved", [](int s, LocalHttpServer& self) {
            LocalHttpServer::SendAll(
                s, LocalHttpServer::Answer("302 Found", "",
                                           "Location: " + self.Url("/ABTestDefaultValues.json") + "\r\n"));
        });
        server.AddRoute("/loop", [](int s, LocalHttpServer& self) {
            LocalHttpServer::SendAll(
                s, LocalHttpServer::Answer("302 Found", "", "Location: " + self.Url("/loop") + "\r\n"));
        });
        // Points from an http answer to a local file, to check that the scheme rule also holds for
        // redirect targets.
        server.AddRoute("/to-file", [](int s, LocalHttpServer&) {
            LocalHttpServer::SendAll(
                s, LocalHttpServer::Answer("302 Found", "", "Location: file:///etc/hostname\r\n"));
        });
        // Comes after the last AddRoute: from here the worker thread reads the route map without a
        // lock.
        server.Start();
    }

    // Tight limits that keep the failing cases quick: a body of 1024 bytes at most and one second
    // for the whole exchange.
    static HttpOptions Short() {
        HttpOptions options;
        options.connectTimeoutSeconds = 2;
        options.totalTimeoutSeconds = 1;
        options.maxBodyBytes = 1024;
        return options;
    }

    LocalHttpServer server;
};

}  // namespace

TEST_F(HttpTest, A200AnswerGivesItsBody) {
    const auto result = Http::Get(server.Url("/ABTestDefaultValues.json"));
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "{\"DefaultValue\":{}}");
    EXPECT_EQ(result.error, "");
}

TEST_F(HttpTest, ANon2xxAnswerIsAnErrorWithItsReason) {
    struct Case {
        const char* path;
        long status;
        const char* error;
    };
    const Case cases[] = {{"/nowhere", 404, "HTTP 404 Not Found"},
                          {"/broken", 503, "HTTP 503 Service Unavailable"}};
    // The expected error is "HTTP " followed by the status line's code and reason. The body of the
    // 503 answer, "try later", plays no part in it.
    for (const Case& c : cases) {
        const auto result = Http::Get(server.Url(c.path), Short());
        EXPECT_FALSE(result.ok) << c.path;
        EXPECT_EQ(result.status, c.status) << c.path;
        EXPECT_EQ(result.error, c.error) << c.path;
    }
}

TEST_F(HttpTest, ASlowServerHitsTheTotalTimeout) {
    const auto result = Http::Get(server.Url("/slow"), Short());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("timed out"), std::string::npos) << result.error;
}

TEST_F(HttpTest, ABodyOverTheLimitIsAnError) {
    // The same limit must hold whether the size is announced or only shows while the bytes arrive,
    // and no partial body may be handed out.
    for (const char* path : {"/big-declared", "/big-streamed"}) {
        const auto result = Http::Get(server.Url(path), Short());
        EXPECT_FALSE(result.ok) << path;
        EXPECT_TRUE(result.body.empty()) << path;
        EXPECT_NE(result.error.find("larger than 1024 bytes"), std::string::npos)
            << path << ": " << result.error;
    }
}

TEST_F(HttpTest, RedirectsAreFollowedOnlyToWebAddressesAndOnlyAFewTimes) {
    const auto moved = Http::Get(server.Url("/moved"), Short());
    EXPECT_TRUE(moved.ok) << moved.error;
    EXPECT_EQ(moved.body, "{\"DefaultValue\":{}}");

    // The /moved exchange has already cost two requests, so the loop is measured as a difference
    // from here.
    const int before = server.RequestCount();
    const auto loop = Http::Get(server.Url("/loop"), Short());
    EXPECT_FALSE(loop.ok);
    // The server counts a request before it answers, so by the time Get returns all four are in
    // the count.
    EXPECT_EQ(server.RequestCount() - before, 4) << "the first request and three redirects";

    const auto toFile = Http::Get(server.Url("/to-file"), Short());
    EXPECT_FALSE(toFile.ok);
    EXPECT_TRUE(toFile.body.empty());
}

TEST_F(HttpTest, ARefusedConnectionIsAnErrorWithoutStatus) {
    // A port that was just free: bind, read its number, close it again.
    int port = 0;
    {
        // The address leaves the port at zero, so the kernel picks a free one and getsockname
        // reads it back. Once the probe is closed nothing listens there, and a connection attempt
        // is refused.
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        close(probe);
    }
    const auto result = Http::Get("http://127.0.0.1:" + std::to_string(port) + "/", Short());
    EXPECT_FALSE(result.ok);
    // Status 0 means that no HTTP answer came, which tells this case from a 4xx or 5xx.
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.error.empty());
}

TEST_F(HttpTest, OtherSchemesAreRefusedWithoutAnyRequest) {
    const std::string port = std::to_string(server.Port());
    // The ftp and gopher addresses, and the one without a scheme, carry the test server's live
    // port. A client that tried to connect would show up in the request count checked below.
    const std::string urls[] = {"file:///etc/hostname", "ftp://127.0.0.1:" + port + "/",
                                "gopher://127.0.0.1:" + port,
                                "127.0.0.1:" + port + "/ABTestDefaultValues.json", ""};
    for (const std::string& url : urls) {
        const auto result = Http::Get(url, Short());
        EXPECT_FALSE(result.ok) << url;
        EXPECT_NE(result.error.find("Only http and https"), std::string::npos) << url;
    }
    EXPECT_EQ(server.RequestCount(), 0);
    // The scheme is matched without regard to case.
    EXPECT_TRUE(Http::IsAllowedUrl("HTTPS://example.org/"));
}

TEST_F(HttpTest, AServerThatNeverTakesTheConnectionHitsTheConnectTimeout) {
    // A listener whose queue of waiting connections is full and never accepted: the kernel drops further
    // handshakes, so the client waits in the connect phase, far short of the total limit.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A backlog of 0 keeps the queue as short as the kernel allows, so a few clients are enough to
    // fill it.
    ASSERT_EQ(listen(listener, 0), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::vector<int> queued;
    for (int i = 0; i < 4; i++) {
        // Non-blocking sockets let connect return at once even when the handshake cannot complete;
        // a blocking one would hang the test here.
        const int client = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
        queued.push_back(client);
    }
    // Gives the kernel time to finish the handshakes that still fit, so the queue is full before
    // Get tries.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    HttpOptions options = Short();
    // The two limits lie far apart, 300 ms against 20 s, so the error text shows which of them
    // ended the wait.
    options.connectTimeoutSeconds = 0.3;
    options.totalTimeoutSeconds = 20;
    const auto result =
        Http::Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", options);

    // The sockets are closed before the checks, because a failing ASSERT leaves the function at
    // once.
    for (int client : queued) {
        close(client);
    }
    close(listener);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    // The client names the limit that ended the wait ("... after 300 ms ..."): the connect limit, not
    // the twenty seconds of the whole exchange.
    const std::size_t after = result.error.find("after ");
    ASSERT_NE(after, std::string::npos) << result.error;
    // Skips the six characters of "after "; stol then stops at the first non-digit, so "300 ms"
    // gives 300. Had the total limit ended the wait, the number would be about 20000.
    EXPECT_LT(std::stol(result.error.substr(after + 6)), 20000) << result.error;
}

namespace {

// Polls like the game's routines do, with a bound so a broken transfer fails the test instead of hanging it.
Engine::HttpResult WaitFor(const Engine::HttpRequest& request) {
    // 500 rounds of 10 ms make a bound of about five seconds.
    for (int i = 0; i < 500 && !request.Done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(request.Done());
    return request.Result();
}

}  // namespace

TEST_F(HttpTest, ARequestRunsWhileTheGameGoesOnAndThenGivesTheSameOutcomeAsAGet) {
    auto good = Engine::HttpRequest::Start(server.Url("/ABTestDefaultValues.json"));
    const auto goodResult = WaitFor(*good);
    EXPECT_TRUE(goodResult.ok) << goodResult.error;
    EXPECT_EQ(goodResult.body, "{\"DefaultValue\":{}}");
    auto broken = Engine::HttpRequest::Start(server.Url("/broken"));
    const auto brokenResult = WaitFor(*broken);
    EXPECT_FALSE(brokenResult.ok);
    EXPECT_EQ(brokenResult.error, "HTTP 503 Service Unavailable");

    auto slow = Engine::HttpRequest::Start(server.Url("/slow"), Short());
    EXPECT_FALSE(slow->Done()) << "the slow answer takes a second, the start returns at once";
    // Result() may be called during the transfer and then shows an empty body, not the bytes
    // received so far.
    EXPECT_EQ(slow->Result().body, "") << "nothing to read before it is done";
    const auto slowResult = WaitFor(*slow);
    EXPECT_FALSE(slowResult.ok);
    EXPECT_FALSE(slowResult.error.empty());
}

TEST_F(HttpTest, ARequestForAnotherSchemeIsDoneAtOnceWithoutAnyConnection) {
    // Relative addresses are refused here like foreign schemes, and the refusal must already be in
    // place when Start returns, with no polling.
    for (const char* url : {"file:///etc/hostname", "tuning.json", "/tuning.json", "//127.0.0.1/x", ""}) {
        auto request = Engine::HttpRequest::Start(url);
        ASSERT_TRUE(request->Done()) << url;
        EXPECT_NE(request->Result().error.find("Only http and https"), std::string::npos) << url;
    }
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(HttpTest, ARequestDroppedBeforeItsAnswerStillFinishesSafely) {
    { auto dropped = Engine::HttpRequest::Start(server.Url("/ABTestDefaultValues.json")); }
    auto kept = Engine::HttpRequest::Start(server.Url("/ABTestDefaultValues.json"));
    EXPECT_TRUE(WaitFor(*kept).ok);
    // The kept answer may arrive before the dropped request has been counted, so the count gets up
    // to two more seconds to reach 2.
    for (int i = 0; i < 200 && server.RequestCount() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(server.RequestCount(), 2);
}

TEST_F(HttpTest, ACancelledRequestEndsLongBeforeItsTimeout) {
    HttpOptions patient = Short();
    // With 30 seconds allowed, the timeout cannot be what ends the request within the three
    // seconds checked below.
    patient.totalTimeoutSeconds = 30;
    auto cancelled = Engine::HttpRequest::Start(server.Url("/slow"), patient);
    // Lets the transfer get under way, so that Cancel interrupts a running exchange.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto started = std::chrono::steady_clock::now();
    cancelled->Cancel();
    const auto result = WaitFor(*cancelled);
    // The slow route alone keeps sending for about five seconds, so an end within three comes from
    // the cancel.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "The request was cancelled");
}

TEST(HttpAddressTest, OnlyAddressesWithoutSchemeOrHostAreRelative) {
    struct Case {
        const char* url;
        bool relative;
    };
    // A colon makes a scheme only before the first slash, so "config/a:b.json" stays relative. Two
    // leading slashes or backslashes name a host, and an empty text or one with a space is refused
    // as well.
    for (const Case& c :
         {Case{"tuning.json", true}, Case{"/config/tuning.json", true}, Case{"config/a:b.json", true},
          Case{"?v=2", true}, Case{"http://a/", false}, Case{"javascript:alert(1)", false},
          Case{"//other.example/x", false}, Case{"\\\\share\\x", false}, Case{"", false},
          Case{"a b.json", false}, Case{"data:text/plain,x", false}}) {
        EXPECT_EQ(Http::IsRelativeUrl(c.url), c.relative) << c.url;
    }
    // A desktop game has no page to resolve them against.
    EXPECT_FALSE(Http::IsAllowedUrl("tuning.json"));
}
