// The HTTP/1.0 client against a loopback server of the test's own: status
// handling, content length, the bounds on what a server can make it do,
// redirects, Basic authentication for the server, and cancelling.
#include "base/fmessenger.h"
#include "files/furlstream.h"
#include "files/tests/httpclientfixture.h"
#include "files/tests/loopbackhttpserver.h"
#include "services/utranslator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

using namespace httptest;

struct ResponseCase {
    const char* name;
    std::string response;
    bool opens;
    int64 contentLength;
    std::string body;
};

class HttpResponses : public HttpClient, public ::testing::WithParamInterface<ResponseCase> {};

TEST_P(HttpResponses, StatusHeaderAndBody) {
    const ResponseCase& c = GetParam();
    LoopbackHttpServer server;
    server.start({c.response});
    FUrl url(server.url("dir/a b.txt").c_str());
    FStream* stream = open(url);
    const char* why = handlerOf(url)->getErrorText();
    EXPECT_EQ(stream != nullptr, c.opens) << (why ? why : "");
    EXPECT_EQ(handlerOf(url)->getContentLength(), c.contentLength);
    if (stream) {
        EXPECT_EQ(readBody(stream), c.body);
    }

    const std::vector<std::string> requests = server.finish();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind("GET /dir/a%20b.txt HTTP/1.0\r\n", 0), 0u) << requests[0];
    EXPECT_TRUE(holds(requests[0], "Host: 127.0.0.1"));
    EXPECT_TRUE(holds(requests[0], "User-Agent: Orvanta HTTP URL Handler"));
    EXPECT_EQ(requests[0].find("Authorization"), std::string::npos);
}

const std::string kLongLine(NStream::kMaxLineLength + 10, 'x');

INSTANTIATE_TEST_SUITE_P(
    Responses, HttpResponses,
    ::testing::Values(
        ResponseCase{"OkWithCrLf", "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello", true, 5, "hello"},
        ResponseCase{"OkWithLf", "HTTP/1.0 200 OK\nContent-Length: 5\n\nhello", true, 5, "hello"},
        ResponseCase{"LowerCaseLength",
                     "HTTP/1.1 200 OK\r\ncontent-length: 12\r\nContent-Type: text/plain\r\n\r\nhello world!", true,
                     12, "hello world!"},
        ResponseCase{"NoLength", "HTTP/1.0 204 No Content\r\n\r\n", true, 0, ""},
        ResponseCase{"NotFoundCrLf", "HTTP/1.0 404 Not Found\r\nContent-Length: 3\r\n\r\nno!", false, 3, ""},
        ResponseCase{"NotFoundLf", "HTTP/1.0 404 Not Found\n\n", false, 0, ""},
        ResponseCase{"ServerError", "HTTP/1.0 500 Oops\r\n\r\n", false, 0, ""},
        ResponseCase{"HeaderCutShort", "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n", false, 5, ""},
        ResponseCase{"NothingAtAll", "", false, 0, ""},
        ResponseCase{"NoStatus", "hello\r\n\r\n", false, 0, ""},
        ResponseCase{"RedirectWithoutLocation", "HTTP/1.0 302 Found\r\n\r\n", false, 0, ""},
        ResponseCase{"NotModified", "HTTP/1.0 304 Not Modified\r\n\r\n", false, 0, ""},
        ResponseCase{"NegativeLength", "HTTP/1.0 200 OK\r\nContent-Length: -5\r\n\r\nabc", true, 0, "abc"},
        ResponseCase{"OverflowingLength", "HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n", true, 0,
                     ""},
        ResponseCase{"GarbageLength", "HTTP/1.0 200 OK\r\nContent-Length: 12abc\r\n\r\n", true, 0, ""},
        ResponseCase{"OverlongLine", "HTTP/1.0 200 OK\r\nX-Long: " + kLongLine + "\r\n\r\n", false, 0, ""}),
    [](const ::testing::TestParamInfo<ResponseCase>& info) { return std::string(info.param.name); });

TEST_F(HttpClient, AnEndlessHeaderStopsAtItsBound) {
    std::string header = "HTTP/1.0 200 OK\r\n";
    const std::string filler = "X-Filler: " + std::string(100, 'f') + "\r\n";
    while (header.size() <= size_t(2 * FUrlHttpHandler::kMaxHeaderSize)) header += filler;
    LoopbackHttpServer server;
    server.start({header + "\r\n"});
    FUrl url(server.url("x").c_str());
    EXPECT_EQ(open(url), nullptr);
    EXPECT_LE(handlerOf(url)->getResponseHeader().length(), FUrlHttpHandler::kMaxHeaderSize);
}

TEST_F(HttpClient, ARedirectIsFollowedToTheOtherServer) {
    LoopbackHttpServer target;
    target.start({"HTTP/1.0 200 OK\r\n\r\nmoved"});
    LoopbackHttpServer origin;
    origin.start({"HTTP/1.0 302 Found\r\nLocation: " + target.url("new/place") + "\r\n\r\n"});
    FUrl url(origin.url("old").c_str());
    FStream* stream = open(url);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(readBody(stream), "moved");
    EXPECT_EQ(target.finish().at(0).rfind("GET /new/place HTTP/1.0\r\n", 0), 0u);
    EXPECT_STREQ(url.getFile().text(), "new/place");
    EXPECT_EQ(url.getPort(), target.port());
}

TEST_F(HttpClient, ARedirectToAPathStaysOnTheServer) {
    LoopbackHttpServer server;
    server.start({"HTTP/1.0 301 Moved\r\nLocation: /b\r\n\r\n", "HTTP/1.0 200 OK\r\n\r\nB"});
    FUrl url(server.url("a").c_str());
    FStream* stream = open(url);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(readBody(stream), "B");
    EXPECT_EQ(server.finish().at(1).rfind("GET /b HTTP/1.0\r\n", 0), 0u);
}

TEST_F(HttpClient, RedirectsStopAtTheirBound) {
    LoopbackHttpServer server;
    const std::string again = "HTTP/1.0 302 Found\r\nLocation: /again\r\n\r\n";
    server.start(std::vector<std::string>(10, again));
    FUrl url(server.url("start").c_str());
    EXPECT_EQ(open(url), nullptr);
    EXPECT_EQ(server.requests().size(), size_t(1 + FUrlHttpHandler::kMaxRedirects));
    EXPECT_NE(std::string(handlerOf(url)->getErrorText()).find("redirected too often"), std::string::npos);
}

TEST_F(HttpClient, ARedirectToHttpsIsNotFollowed) {
    LoopbackHttpServer server;
    server.start({"HTTP/1.0 302 Found\r\nLocation: https://" + server.authority() + "/secure\r\n\r\n"});
    FUrl url(server.url("plain").c_str());
    EXPECT_EQ(open(url), nullptr);
    EXPECT_EQ(server.finish().size(), 1u);
}

TEST_F(HttpClient, AHostWithALineBreakIsRefused) {
    LoopbackHttpServer server;
    server.start({"HTTP/1.0 200 OK\r\n\r\n"});
    FUrl url(("http://127.0.0.1\r\nX-Injected: 1:" + std::to_string(server.port()) + "/x").c_str());
    EXPECT_EQ(open(url), nullptr);
    EXPECT_EQ(server.requests().size(), 0u);
}

// ---- server login ---------------------------------------------------------------------------

const std::string kAskLogin = "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"r\"\r\n\r\n";

TEST_F(HttpClient, TheLoginOfTheDialogGoesWithTheRepeatedRequest) {
    LoopbackHttpServer server;
    server.start({kAskLogin, "HTTP/1.0 200 OK\r\n\r\nin"});
    FUrl url(server.url("private").c_str());
    FStream* stream = open(url);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(readBody(stream), "in");
    EXPECT_EQ(login.shown, 1);
    EXPECT_EQ(login.lastTitle, UTranslator::instance().translate("Authentication needed"));
    EXPECT_TRUE(login.hadWarning) << "the prompt says the password goes unencrypted";
    const std::vector<std::string> requests = server.finish();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(holds(requests[1], "Authorization: Basic dXNlcjpwdw=="));  // user:pw
}

TEST_F(HttpClient, TheLoginPromptSpeaksTheUsersLanguage) {
    UTranslator::instance().addTranslation("Authentication needed", UTranslator::kBuiltInLanguage, "Login required");
    LoopbackHttpServer server;
    server.start({kAskLogin, "HTTP/1.0 200 OK\r\n\r\n"});
    FUrl url(server.url("private").c_str());
    EXPECT_NE(open(url), nullptr);
    EXPECT_EQ(login.lastTitle, "Login required");
}

// Base64 takes only 7-bit text, so the line is left out.
TEST_F(HttpClient, ANonAsciiLoginSendsNoAuthorizationLine) {
    login.name = "J\xC3\xBCrgen";  // "Jürgen" in UTF-8
    LoopbackHttpServer server;
    server.start({kAskLogin, "HTTP/1.0 200 OK\r\n\r\n"});
    FUrl url(server.url("x").c_str());
    EXPECT_NE(open(url), nullptr);
    EXPECT_FALSE(holds(server.finish().at(1), "Authorization:"));
}

TEST_F(HttpClient, ADeclinedLoginFails) {
    login.confirm = false;
    LoopbackHttpServer server;
    server.start({kAskLogin, "HTTP/1.0 200 OK\r\n\r\n"});
    FUrl url(server.url("private").c_str());
    EXPECT_EQ(open(url), nullptr);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HttpClient, ARefusedLoginIsNotAskedForAgainInTheSameOpen) {
    LoopbackHttpServer server;
    server.start({kAskLogin, kAskLogin, kAskLogin});
    FUrl url(server.url("private").c_str());
    EXPECT_EQ(open(url), nullptr);
    EXPECT_EQ(login.shown, 1);
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(HttpClient, OtherSchemesThanBasicAreNotAnswered) {
    LoopbackHttpServer server;
    server.start({"HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Digest realm=\"r\"\r\n\r\n"});
    FUrl url(server.url("private").c_str());
    EXPECT_EQ(open(url), nullptr);
    EXPECT_EQ(login.shown, 0);
}

TEST_F(HttpClient, TheLoginDoesNotFollowARedirectToAnotherServer) {
    LoopbackHttpServer other;
    other.start({"HTTP/1.0 200 OK\r\n\r\n"});
    LoopbackHttpServer server;
    server.start({kAskLogin, "HTTP/1.0 302 Found\r\nLocation: " + other.url("elsewhere") + "\r\n\r\n"});
    FUrl url(server.url("private").c_str());
    EXPECT_NE(open(url), nullptr);
    EXPECT_TRUE(holds(server.finish().at(1), "Authorization: Basic dXNlcjpwdw=="));
    EXPECT_EQ(other.finish().at(0).find("Authorization"), std::string::npos);
}

TEST_F(HttpClient, ALaterOpenOfTheSameHandlerSendsTheLoginAtOnce) {
    LoopbackHttpServer server;
    server.start({kAskLogin, "HTTP/1.0 200 OK\r\n\r\n", "HTTP/1.0 200 OK\r\n\r\n"});
    FUrl url(server.url("private").c_str());
    ASSERT_NE(open(url), nullptr);
    EXPECT_TRUE(url.getCurrentHandler()->close());
    ASSERT_NE(open(url), nullptr);
    EXPECT_TRUE(holds(server.finish().at(2), "Authorization: Basic dXNlcjpwdw=="));
    EXPECT_EQ(login.shown, 1);
}

// Runs the open on a worker while this (main) thread delivers posted messages.
class HttpClientOnWorker : public HttpClient {
protected:
    bool openOnWorker(FUrl& url, const std::function<void()>& whileWaiting = {}) {
        std::atomic<bool> done{false};
        bool opened = false;
        std::thread worker([&] {
            opened = open(url) != nullptr;
            done = true;
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            if (whileWaiting) whileWaiting();
            FMessenger::instance()->dispatchPostedMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!done) url.getCurrentHandler()->cancel();
        worker.join();
        return opened;
    }
};

TEST_F(HttpClientOnWorker, TheLoginIsAskedOnTheMainThreadWhileTheOpenWaits) {
    LoopbackHttpServer server;
    server.start({kAskLogin, "HTTP/1.0 200 OK\r\n\r\n"});
    FUrl url(server.url("private").c_str());
    EXPECT_TRUE(openOnWorker(url));
    EXPECT_EQ(login.shown, 1);
    EXPECT_TRUE(holds(server.finish().at(1), "Authorization: Basic dXNlcjpwdw=="));
}

TEST_F(HttpClientOnWorker, ACancelledLoginMessageEndsTheWait) {
    LoopbackHttpServer server;
    server.start({kAskLogin});
    FUrl url(server.url("private").c_str());
    ASSERT_TRUE(url.getHandler());
    CmObject* handler = url.getCurrentHandler();
    FMessenger* messenger = FMessenger::instance();
    const bool suspended = messenger->setSuspended(true);
    const bool opened = openOnWorker(url, [&] { messenger->cancelMessages(handler); });
    messenger->setSuspended(suspended);
    EXPECT_FALSE(opened);
    EXPECT_EQ(login.shown, 0);
}

TEST_F(HttpClientOnWorker, CancelEndsABlockedRead) {
    LoopbackHttpServer server;
    server.start({LoopbackHttpServer::kHold});
    FUrl url(server.url("slow").c_str());
    ASSERT_TRUE(url.getHandler());
    FUrlHttpHandler* handler = handlerOf(url);
    const bool opened = openOnWorker(url, [&] {
        if (server.requests().size() == 1) handler->cancel();
    });
    EXPECT_FALSE(opened);
    ASSERT_NE(handler->getErrorText(), nullptr);
    EXPECT_NE(std::string(handler->getErrorText()).find("cancelled"), std::string::npos)
        << "the read ended by the cancel, not by the server";
}

TEST_F(HttpClient, AConnectionClosesThroughItsUrlsHandler) {
    LoopbackHttpServer server;
    server.start({"HTTP/1.0 200 OK\r\n\r\nbody"});
    FUrl url(server.url("x").c_str());
    FStream* stream = open(url);
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(stream->isTypeOf(FUrlStream::kClassName));
    EXPECT_EQ(static_cast<FUrlStream*>(stream)->getUrl(), &url);
    EXPECT_TRUE(static_cast<FUrlStream*>(stream)->closeThroughHandler());
    EXPECT_EQ(url.getCurrentHandler()->getStream(), nullptr);
}

}  // namespace
