// https: the HTTP exchange inside TLS against a loopback server whose
// certificates come from an authority made here. A certificate that does
// not verify (wrong host, expired, unknown authority) fails the open with a
// reason, and nothing is ever sent in plain text.
#include "files/furlhttpshandler.h"
#include "files/tests/httpclientfixture.h"
#include "files/tests/loopbackhttpserver.h"
#include "files/tests/loopbackproxy.h"
#include "files/tests/loopbacktlsserver.h"
#include "files/tests/testauthority.h"
#include "platform/tls/clientsession.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

using namespace httptest;

class Https : public HttpClient {
protected:
    void SetUp() override {
        HttpClient::SetUp();
        ASSERT_TRUE(plat::tls::setTrustedAuthorities(authority.pem()));
    }
    void TearDown() override {
        plat::tls::setTrustedAuthorities("");
        HttpClient::TearDown();
    }

    TestAuthority authority{"Lumora Test Authority"};
};

TEST_F(Https, AVerifiedServerAnswersInsideTls) {
    LoopbackTlsServer server(authority.issueValid("127.0.0.1"));
    server.start({"HTTP/1.0 200 OK\r\nContent-Length: 6\r\n\r\nsecret"});
    FUrl url(server.url("private/a b").c_str());
    FStream* stream = open(url);
    ASSERT_NE(stream, nullptr) << errorOf(url);
    EXPECT_TRUE(url.getCurrentHandler()->isTypeOf(FUrlHttpsHandler::kClassName));
    EXPECT_EQ(handlerOf(url)->getContentLength(), 6);
    int64 last = 1;
    EXPECT_EQ(readBody(stream, &last), "secret");
    EXPECT_EQ(last, 0);
    const std::vector<std::string> requests = server.finish();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind("GET /private/a%20b HTTP/1.0\r\n", 0), 0u) << requests[0];
}

struct RefusedCase {
    const char* name;
    const char* subject;
    time_t notBeforeFromNow;
    time_t notAfterFromNow;
    bool byAnotherAuthority;
    const char* error;
};

class HttpsRefusals : public Https, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(HttpsRefusals, ACertificateThatDoesNotVerifyFailsTheOpen) {
    const RefusedCase& c = GetParam();
    TestAuthority stranger("Unknown Authority");
    const TestAuthority& issuer = c.byAnotherAuthority ? stranger : authority;
    const time_t now = std::time(nullptr);
    LoopbackTlsServer server(issuer.issue(c.subject, now + c.notBeforeFromNow, now + c.notAfterFromNow));
    server.start({"HTTP/1.0 200 OK\r\n\r\nsecret"});
    FUrl url(server.url("x").c_str());
    EXPECT_EQ(open(url), nullptr);
    EXPECT_EQ(errorOf(url), c.error);
    const std::vector<std::string> requests = server.finish();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind(LoopbackTlsServer::kNoHandshake, 0), 0u) << "no request after a refused certificate";
}

constexpr time_t kDay = TestAuthority::kDay;

INSTANTIATE_TEST_SUITE_P(
    Certificates, HttpsRefusals,
    ::testing::Values(
        RefusedCase{"WrongHost", "elsewhere.example", -kDay, kDay, false,
                    "The server's certificate was made out for another host."},
        RefusedCase{"Expired", "127.0.0.1", -10 * kDay, -kDay, false, "The server's certificate has expired."},
        RefusedCase{"NotYetValid", "127.0.0.1", kDay, 10 * kDay, false, "The server's certificate is not valid yet."},
        RefusedCase{"UnknownAuthority", "127.0.0.1", -kDay, kDay, true,
                    "The server's certificate is not signed by a trusted authority."}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(Https, AServerWithoutTlsGetsNothingInPlainText) {
    setTimeouts(200, 200);
    LoopbackHttpServer server;
    server.start({"HTTP/1.0 200 OK\r\n\r\nplain"});
    FUrl url(("https://" + server.authority() + "/x").c_str());
    EXPECT_EQ(open(url), nullptr);
    EXPECT_FALSE(errorOf(url).empty());
    const std::vector<std::string> requests = server.finish();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].find("GET"), std::string::npos);
    EXPECT_EQ(requests[0].find("Host:"), std::string::npos);
}

TEST_F(Https, TheSystemsAuthoritiesDoNotVouchForATestCertificate) {
    plat::tls::setTrustedAuthorities("");
    LoopbackTlsServer server(authority.issueValid("127.0.0.1"));
    server.start({"HTTP/1.0 200 OK\r\n\r\nsecret"});
    FUrl url(server.url("x").c_str());
    EXPECT_EQ(open(url), nullptr);
    EXPECT_EQ(errorOf(url), "The server's certificate is not signed by a trusted authority.");
}

TEST_F(Https, AProxyOnlyTunnelsTheEncryptedExchange) {
    LoopbackTlsServer server(authority.issueValid("127.0.0.1"));
    server.start({"HTTP/1.0 200 OK\r\n\r\nthrough the tunnel"});
    LoopbackProxy proxy;
    proxy.start(2, "cHVzZXI6cHB3");  // puser:ppw
    useProxy(proxy.port());
    ASSERT_EQ(HttpHandlerDefaults::storeProxyPassword(HttpHandlerDefaults::current(), "ppw"),
              plat::secrets::Status::kOk);
    FUrl url(server.url("x").c_str());
    FStream* stream = open(url);
    ASSERT_NE(stream, nullptr) << errorOf(url);
    EXPECT_EQ(readBody(stream), "through the tunnel");
    const std::vector<std::string> requests = proxy.finish();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].rfind("CONNECT " + server.authority() + " HTTP/1.0\r\n", 0), 0u) << requests[1];
    EXPECT_TRUE(holds(requests[1], "Proxy-Authorization: Basic cHVzZXI6cHB3"));
    const std::string request = server.finish().at(0);
    EXPECT_EQ(request.rfind("GET /x HTTP/1.0\r\n", 0), 0u) << request;
    EXPECT_EQ(request.find("Proxy-Authorization"), std::string::npos) << "the proxy's login stays with the proxy";
}

TEST_F(Https, TheLoginPromptHasNoPlainTextWarning) {
    LoopbackTlsServer server(authority.issueValid("127.0.0.1"));
    server.start({"HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"r\"\r\n\r\n", "HTTP/1.0 200 OK\r\n\r\n"});
    FUrl url(server.url("x").c_str());
    EXPECT_NE(open(url), nullptr) << errorOf(url);
    EXPECT_EQ(login.shown, 1);
    EXPECT_FALSE(login.hadWarning);
    EXPECT_TRUE(holds(server.finish().at(1), "Authorization: Basic dXNlcjpwdw=="));
}

}  // namespace
