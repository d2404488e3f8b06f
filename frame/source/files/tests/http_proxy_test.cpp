// The HTTP client through a proxy on the loopback address: the settings of
// the group "HttpHandlerDefaults", the absolute request target, the proxy's
// Basic login with its password from the secret store, and an old password
// moved out of the settings file.
#include "files/tests/httpclientfixture.h"
#include "files/tests/loopbackhttpserver.h"
#include "files/tests/loopbackproxy.h"
#include "services/tests/settingshome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace httptest;

const char* const kProxyLogin = "cHVzZXI6cHB3";  // puser:ppw

class HttpProxy : public HttpClient {
protected:
    void storePassword(const char* password) {
        ASSERT_EQ(HttpHandlerDefaults::storeProxyPassword(HttpHandlerDefaults::current(), password),
                  plat::secrets::Status::kOk);
    }
};

TEST_F(HttpProxy, TheSettingsGroupIsRead) {
    settings().setInt(HttpHandlerDefaults::kUseProxyKey, 1);
    settings().setString(HttpHandlerDefaults::kProxyHostKey, "proxy.example");
    settings().setInt(HttpHandlerDefaults::kProxyPortKey, 3128);
    settings().setInt(HttpHandlerDefaults::kUseProxyAuthenticationKey, 1);
    settings().setString(HttpHandlerDefaults::kProxyUserKey, "puser");
    HttpHandlerDefaults::reload();
    const HttpHandlerSettings read = HttpHandlerDefaults::current();
    EXPECT_TRUE(read.useProxy);
    EXPECT_STREQ(read.proxyHost.text(), "proxy.example");
    EXPECT_EQ(read.proxyPort, 3128);
    EXPECT_TRUE(read.useProxyAuthentication);
    EXPECT_STREQ(read.proxyUser.text(), "puser");

    settings().setInt(HttpHandlerDefaults::kUseProxyKey, 0);
    HttpHandlerDefaults::reload();
    EXPECT_FALSE(HttpHandlerDefaults::current().useProxy);
}

TEST_F(HttpProxy, TheRequestGoesThroughTheProxyWithTheAbsoluteUrl) {
    LoopbackHttpServer origin;
    origin.start({"HTTP/1.0 200 OK\r\nContent-Length: 9\r\n\r\nvia proxy"});
    LoopbackProxy proxy;
    proxy.start(1);
    useProxy(proxy.port());
    FUrl url(origin.url("a b").c_str());
    FStream* stream = open(url);
    ASSERT_NE(stream, nullptr) << errorOf(url);
    EXPECT_EQ(readBody(stream), "via proxy");
    const std::vector<std::string> requests = proxy.finish();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind("GET http://" + origin.authority() + "/a%20b HTTP/1.0\r\n", 0), 0u) << requests[0];
    EXPECT_EQ(requests[0].find("Proxy-Authorization"), std::string::npos) << "no login before the proxy asks";
    EXPECT_EQ(origin.finish().at(0).rfind("GET /a%20b HTTP/1.0\r\n", 0), 0u);
}

TEST_F(HttpProxy, TheLoginFromTheSecretStoreFollowsTheProxysRequest) {
    LoopbackHttpServer origin;
    origin.start({"HTTP/1.0 200 OK\r\n\r\nin"});
    LoopbackProxy proxy;
    proxy.start(2, kProxyLogin);
    useProxy(proxy.port());
    storePassword("ppw");
    FUrl url(origin.url("x").c_str());
    FStream* stream = open(url);
    ASSERT_NE(stream, nullptr) << errorOf(url);
    EXPECT_EQ(readBody(stream), "in");
    const std::vector<std::string> requests = proxy.finish();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(holds(requests[1], std::string("Proxy-Authorization: Basic ") + kProxyLogin));
    EXPECT_EQ(origin.finish().at(0).find("Proxy-Authorization"), std::string::npos);
    EXPECT_EQ(login.shown, 0) << "the proxy's login comes from the settings, not the dialog";
}

TEST_F(HttpProxy, APasswordOfAnotherProxyIsNotSent) {
    LoopbackProxy proxy;
    proxy.start(2, kProxyLogin);
    useProxy(uint16(proxy.port() == 1 ? 2 : 1));
    storePassword("ppw");  // kept for the proxy at the other port
    useProxy(proxy.port());
    FUrl url("http://127.0.0.1:9/x");
    EXPECT_EQ(open(url), nullptr);
    const std::vector<std::string> requests = proxy.finish();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(holds(requests[1], "Proxy-Authorization: Basic cHVzZXI6")) << "puser with no password";
}

TEST_F(HttpProxy, ARefusedLoginIsNotRepeated) {
    LoopbackProxy proxy;
    proxy.start(2, kProxyLogin);
    useProxy(proxy.port());
    setTimeouts(200, 200);  // a third request would time out instead of failing at once
    storePassword("wrong");
    FUrl url("http://127.0.0.1:9/x");
    EXPECT_EQ(open(url), nullptr);
    EXPECT_EQ(proxy.finish().size(), 2u);
    EXPECT_EQ(errorOf(url), "The login was refused.");
}

TEST_F(HttpProxy, WithoutASecretServiceThereIsNoPasswordAndTheLogSaysSo) {
    secrets.serviceRuns = false;
    LoopbackProxy proxy;
    proxy.start(2, kProxyLogin);
    useProxy(proxy.port());
    FUrl url("http://127.0.0.1:9/x");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(open(url), nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("no secret service answers"), std::string::npos) << log;
    EXPECT_TRUE(holds(proxy.finish().at(1), "Proxy-Authorization: Basic cHVzZXI6"));
}

// An older version kept the password in the settings file.
const char* const kOldDefaults =
    "<Defaults>\r"
    "   <list name=\"Entries\" type=\"list\">\r"
    "      <item>\r"
    "         <string name=\"Group\" value=\"HttpHandlerDefaults\"/>\r"
    "         <member name=\"Values\">\r"
    "            <string name=\"Proxy Host\" value=\"127.0.0.1\"/>\r"
    "            <string name=\"Proxy Passwd\" value=\"old secret\"/>\r"
    "            <int name=\"Proxy Port\" value=\"3128\"/>\r"
    "            <string name=\"Proxy User\" value=\"puser\"/>\r"
    "            <int name=\"Use Proxy\" value=\"1\"/>\r"
    "         </member>\r"
    "      </item>\r"
    "   </list>\r"
    "</Defaults>\r";

class OldProxyPassword : public HttpClient {
protected:
    // Loads the settings file into the program's pool as at start-up, and
    // saves it as at the end.
    void loadAndSave() {
        FDefaultPool& pool = FDefaultPool::instance();
        ASSERT_TRUE(pool.load());
        pool.restoreAutoSavers();
        ASSERT_TRUE(pool.save(true));
    }
    std::string file() const { return TempFolder::contents(home.file("Defaults.xml")); }
    std::string storedPassword() {
        std::string secret;
        secrets.fetch(HttpHandlerDefaults::kSecretService, "puser@127.0.0.1:3128", secret);
        return secret;
    }
    void TearDown() override {
        plat::secrets::store().erase(HttpHandlerDefaults::kSecretService, "puser@127.0.0.1:3128");
        HttpClient::TearDown();
    }

    SettingsHome home;
};

TEST_F(OldProxyPassword, MovesIntoTheSecretStoreOnceAndLeavesTheFile) {
    home.write("Defaults.xml", kOldDefaults);
    ::testing::internal::CaptureStderr();
    loadAndSave();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(storedPassword(), "old secret");
    EXPECT_EQ(file().find("Proxy Passwd"), std::string::npos) << file();
    EXPECT_EQ(file().find("old secret"), std::string::npos);
    EXPECT_NE(file().find("Proxy User"), std::string::npos) << "the other settings stay";
    EXPECT_NE(log.find("kept in the secret store"), std::string::npos) << log;

    secrets.secrets.clear();
    loadAndSave();
    EXPECT_EQ(storedPassword(), "") << "moved once: nothing is left to move";
}

TEST_F(OldProxyPassword, APasswordWrittenIntoTheGroupNeverReachesTheFile) {
    home.write("Defaults.xml", "<Defaults>\r</Defaults>\r");
    FDefaultPool& pool = FDefaultPool::instance();
    ASSERT_TRUE(pool.load());
    pool.restoreAutoSavers();
    useProxy(3128);
    settings().setString(HttpHandlerDefaults::kOldProxyPasswordKey, "typed");
    ASSERT_TRUE(pool.save(true));
    EXPECT_EQ(file().find("typed"), std::string::npos) << file();
    EXPECT_EQ(storedPassword(), "typed");
}

TEST_F(OldProxyPassword, WithoutASecretServiceLastsOnlyUntilTheProgramEnds) {
    secrets.serviceRuns = false;
    home.write("Defaults.xml", kOldDefaults);
    ::testing::internal::CaptureStderr();
    loadAndSave();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(file().find("old secret"), std::string::npos) << "never kept in the clear";
    EXPECT_EQ(file().find("Proxy Passwd"), std::string::npos);
    EXPECT_NE(log.find("no secret service answers, so there is no stored proxy password"), std::string::npos) << log;
    EXPECT_STREQ(HttpHandlerDefaults::proxyPassword(HttpHandlerDefaults::current()).text(), "old secret")
        << "the proxy still works until the program ends";
    EXPECT_TRUE(secrets.secrets.empty());
}

}  // namespace
