// The HTTP client never waits for ever and never takes a cut body for a
// whole one: time-outs while connecting, before the header and inside the
// body, a body shorter than announced, and a read ended by cancel.
#include "files/furlstream.h"
#include "files/tests/httpclientfixture.h"
#include "files/tests/loopbackhttpserver.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using namespace httptest;

constexpr int32 kShortMs = 200;

class HttpTimeOuts : public HttpClient {
protected:
    void SetUp() override {
        HttpClient::SetUp();
        setTimeouts(kShortMs, kShortMs);
    }
};

TEST_F(HttpTimeOuts, ASettingsGroupWithoutTimeOutsGivesTheDefaults) {
    FDefaultPool::instance().removeGroup(HttpHandlerDefaults::kGroup, 0);
    HttpHandlerDefaults::reload();
    EXPECT_EQ(HttpHandlerDefaults::current().connectTimeoutMs, HttpHandlerDefaults::kDefaultConnectTimeoutMs);
    EXPECT_EQ(HttpHandlerDefaults::current().readTimeoutMs, HttpHandlerDefaults::kDefaultReadTimeoutMs);
    setTimeouts(-5, 0);
    EXPECT_EQ(HttpHandlerDefaults::current().connectTimeoutMs, HttpHandlerDefaults::kDefaultConnectTimeoutMs);
    EXPECT_EQ(HttpHandlerDefaults::current().readTimeoutMs, HttpHandlerDefaults::kDefaultReadTimeoutMs);
}

TEST_F(HttpTimeOuts, AServerThatStopsBeforeTheEndOfTheHeaderTimesOut) {
    for (const std::string& sent : {std::string(), std::string("HTTP/1.0 200 OK\r\nContent-Le")}) {
        LoopbackHttpServer server;
        server.start({sent + LoopbackHttpServer::kHold});
        FUrl url(server.url("silent").c_str());
        EXPECT_EQ(open(url), nullptr) << sent;
        EXPECT_EQ(errorOf(url), "The server did not answer in time.") << sent;
    }
}

TEST_F(HttpTimeOuts, ABodyThatStallsEndsWithAFailedRead) {
    LoopbackHttpServer server;
    server.start({"HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\nfirst part" + LoopbackHttpServer::kHold});
    FUrl url(server.url("x").c_str());
    FStream* stream = open(url);
    ASSERT_NE(stream, nullptr);
    int64 last = 0;
    EXPECT_EQ(readBody(stream, &last), "first part");
    EXPECT_EQ(last, -1);
    EXPECT_EQ(errorOf(url), "The server did not answer in time.");
}

// Fills the accept queue of a listener that never accepts, so that a further
// connection attempt gets no answer.
class FullListener {
public:
    FullListener() {
        const sockaddr_in address = LoopbackListener::loopbackAddress(listener.port());
        for (int i = 0; i < kFillers; ++i) {
            const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<const sockaddr*>(&address), sizeof address);
            fillers.push_back(filler);
        }
    }
    ~FullListener() {
        for (const int filler : fillers) ::close(filler);
    }
    FullListener(const FullListener&) = delete;
    FullListener& operator=(const FullListener&) = delete;

    uint16 port() const { return listener.port(); }

private:
    static constexpr int kFillers = 4;
    LoopbackListener listener{0};
    std::vector<int> fillers;
};

TEST_F(HttpTimeOuts, AConnectionThatIsNeverAcceptedTimesOut) {
    FullListener full;
    FUrl url(("http://127.0.0.1:" + std::to_string(full.port()) + "/x").c_str());
    EXPECT_EQ(open(url), nullptr);
    EXPECT_EQ(errorOf(url), "The server did not answer in time.");
}

struct CutCase {
    const char* name;
    std::string response;
    std::string body;
    int64 lastRead;
    const char* error;
};

class HttpBodies : public HttpClient, public ::testing::WithParamInterface<CutCase> {};

TEST_P(HttpBodies, ABodyShorterThanAnnouncedFails) {
    const CutCase& c = GetParam();
    LoopbackHttpServer server;
    server.start({c.response});
    FUrl url(server.url("x").c_str());
    FStream* stream = open(url);
    ASSERT_NE(stream, nullptr);
    int64 last = 0;
    EXPECT_EQ(readBody(stream, &last), c.body);
    EXPECT_EQ(last, c.lastRead);
    EXPECT_EQ(errorOf(url), c.error);
}

const std::string kPart(300000, 'b');

INSTANTIATE_TEST_SUITE_P(
    Bodies, HttpBodies,
    ::testing::Values(
        CutCase{"Cut", "HTTP/1.0 200 OK\r\nContent-Length: 1000000\r\n\r\n" + kPart, kPart, -1,
                "The server's answer ended before it was complete."},
        CutCase{"Complete", "HTTP/1.0 200 OK\r\nContent-Length: 300000\r\n\r\n" + kPart, kPart, 0, ""},
        CutCase{"Unannounced", "HTTP/1.0 200 OK\r\n\r\n" + kPart, kPart, 0, ""},
        CutCase{"EmptyButAnnounced", "HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\n", "", -1,
                "The server's answer ended before it was complete."}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST_F(HttpClient, ACancelledReadFails) {
    LoopbackHttpServer server;
    server.start({"HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nsome" + LoopbackHttpServer::kHold});
    FUrl url(server.url("x").c_str());
    FStream* stream = open(url);
    ASSERT_NE(stream, nullptr);
    // The cancel comes before or during the blocked read; either way the read fails.
    std::thread canceller([&] { handlerOf(url)->cancel(); });
    int64 last = 0;
    const std::string body = readBody(stream, &last);
    canceller.join();
    EXPECT_TRUE(body.empty() || body == "some") << body;
    EXPECT_EQ(last, -1);
    EXPECT_EQ(errorOf(url), "The request was cancelled.");
}

}  // namespace
