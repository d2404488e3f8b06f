// HTTP replies, as the URL layer's client reads them from a server: a
// loopback server sends the input as its reply to every request. Absolute
// redirects are cut to paths, so that the client never leaves the loopback
// server.
#include "files/furl.h"
#include "files/furlhandler.h"
#include "fuzztarget.h"
#include "loopbackserver.h"
#include "services/finitializer.h"
#include "services/ulogindialog.h"
#include "storage/fstream.h"

namespace {

constexpr int64 kMaxBytesRead = 1 << 20;

// Declines every login prompt: no one is there to answer it.
class NoLogin : public ILoginPresenter {
public:
    bool askLogin(const char*, const char*, Orvanta::String&, Orvanta::String&) override { return false; }
};

fuzz::LoopbackServer& server() {
    static fuzz::LoopbackServer* running = [] {
        if (!FInitializer::haveRun()) FInitializer::runAll();
        static NoLogin noLogin;
        ULoginDialog::setPresenter(&noLogin);
        return new fuzz::LoopbackServer;
    }();
    return *running;
}

std::string withoutAbsoluteAddresses(std::string reply) {
    for (size_t at = reply.find("://"); at != std::string::npos; at = reply.find("://", at)) reply[at] = '_';
    return reply;
}

}  // namespace

LUMORA_FUZZ_SEEDS(http_reply) {
    return {
        "HTTP/1.0 200 OK\r\nContent-Length: 5\r\nContent-Type: text/plain\r\n\r\nhello",
        "HTTP/1.1 200 OK\nContent-Length: 3\n\nabc",
        "HTTP/1.0 204 No Content\r\n\r\n",
        "HTTP/1.0 302 Found\r\nLocation: /elsewhere\r\n\r\n",
        "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"Lumora\"\r\n\r\n",
        "HTTP/1.0 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found",
    };
}

LUMORA_FUZZ_TARGET(http_reply) {
    fuzz::LoopbackServer& loopback = server();
    if (loopback.port() == 0) return 0;
    loopback.setReply(withoutAbsoluteAddresses(std::string(reinterpret_cast<const char*>(data), size)));
    const std::string address = "http://127.0.0.1:" + std::to_string(loopback.port()) + "/fuzz/reply.txt";
    FUrl url(address.c_str());
    void* opened = nullptr;
    if (url.openStream(&opened) != kResultOk || !url.getCurrentHandler()) return 0;
    if (FStream* stream = url.getCurrentHandler()->getStream()) {
        char block[4096];
        int64 total = 0;
        for (int64 got; total < kMaxBytesRead && (got = stream->readRaw(block, sizeof block)) > 0;) total += got;
    }
    return 0;
}
