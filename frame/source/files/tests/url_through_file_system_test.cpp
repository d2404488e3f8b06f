// URLs through the native file system: opening with the URL bit goes through
// the URL's handler, whose stream stays the handler's; closing gives a URL
// stream back to its handler, or drops and releases one no handler holds;
// and the file system answers the file-system interface identifiers.
#include "files/fnfilesystem.h"
#include "files/fnfilesysteminterface.h"
#include "files/furl.h"
#include "files/furlhandler.h"
#include "files/furlstream.h"
#include "files/tests/loopbackhttpserver.h"
#include "files/tests/urlprotocols.h"
#include "platform/testkit/scratchfolder.h"
#include "storage/fstream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

FNFileSystem& disk() { return *FNFileSystem::instance(); }

std::string readAll(FStream* stream) {
    std::string text;
    char chunk[256];
    int64 count;
    while ((count = stream->readRaw(chunk, sizeof chunk)) > 0) text.append(chunk, size_t(count));
    return text;
}

const std::string kHello = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello";

class UrlThroughFileSystem : public ::testing::Test {
protected:
    void SetUp() override { registerUrlProtocols(); }
};

TEST_F(UrlThroughFileSystem, AnHttpStreamIsTheHandlersAndGoesBackToIt) {
    LoopbackHttpServer server;
    server.start({kHello, kHello});
    FUrl url(server.url("a.txt").c_str());
    for (int round = 0; round < 2; ++round) {
        FStream* stream = disk().openStream(&url, FFileSystem::kModeOpenUrl, nullptr);
        ASSERT_NE(stream, nullptr) << round;
        EXPECT_TRUE(stream->isTypeOf(FUrlStream::kClassName));
        EXPECT_EQ(stream, url.getCurrentHandler()->getStream());
        EXPECT_EQ(readAll(stream), "hello");
        EXPECT_TRUE(disk().closeStream(stream));
        EXPECT_EQ(url.getCurrentHandler()->getStream(), nullptr) << "the handler closed and released it";
    }
    EXPECT_EQ(server.finish().size(), 2u) << "the second open is a new request";
}

TEST_F(UrlThroughFileSystem, WithoutTheUrlBitAUrlIsNotOpened) {
    FUrl url("http://127.0.0.1:9/a.txt");
    EXPECT_EQ(disk().openStream(&url, FFileSystem::kModeRead & ~FFileSystem::kModeOpenUrl, nullptr), nullptr);
    EXPECT_EQ(url.getCurrentHandler(), nullptr) << "no handler was even made";
    FUrl unknown("gopher://h/x");
    EXPECT_EQ(disk().openStream(&unknown, FFileSystem::kModeOpenUrl, nullptr), nullptr);
}

TEST_F(UrlThroughFileSystem, AFailedHttpOpenGivesNull) {
    LoopbackHttpServer server;
    server.start({"HTTP/1.0 404 Not Found\r\n\r\n"});
    FUrl url(server.url("missing").c_str());
    EXPECT_EQ(disk().openStream(&url, FFileSystem::kModeOpenUrl, nullptr), nullptr);
    EXPECT_EQ(server.finish().size(), 1u);
}

TEST_F(UrlThroughFileSystem, AFileUrlOpensAgainAfterItsStreamWasClosed) {
    ScratchFolder temp;
    temp.write("a b.txt", "hello");
    FUrl url(("file://" + temp.path() + "/a%20b.txt").c_str());
    for (int round = 0; round < 2; ++round) {
        FStream* stream = disk().openStream(&url, FFileSystem::kModeRead, nullptr);
        ASSERT_NE(stream, nullptr) << round;
        EXPECT_EQ(readAll(stream), "hello") << round;
        EXPECT_TRUE(disk().closeStream(stream));
    }
}

TEST_F(UrlThroughFileSystem, AConnectionTheCallerClosedIsReleasedOnce) {
    LoopbackHttpServer server;
    server.start({kHello});
    FUrl url(server.url("a.txt").c_str());
    FStream* stream = disk().openStream(&url, FFileSystem::kModeOpenUrl, nullptr);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(static_cast<NStream*>(stream)->close());
    EXPECT_TRUE(disk().closeStream(stream));
    EXPECT_EQ(url.getCurrentHandler()->getStream(), nullptr);
}

TEST_F(UrlThroughFileSystem, AUrlStreamNoHandlerHoldsIsDroppedAndReleased) {
    LoopbackHttpServer server;
    server.start({LoopbackHttpServer::kHold, LoopbackHttpServer::kHold});
    FUrl withoutHandler(server.url("a.txt").c_str());
    for (FUrl* url : {static_cast<FUrl*>(nullptr), &withoutHandler}) {
        auto* stream = new FUrlStream(url);
        ASSERT_TRUE(stream->connect("127.0.0.1", server.port()));
        stream->addRef();
        EXPECT_TRUE(disk().closeStream(stream));
        EXPECT_FALSE(stream->isConnected());
        EXPECT_EQ(stream->release(), 0) << "closeStream released the caller's reference";
    }
    EXPECT_EQ(withoutHandler.getCurrentHandler(), nullptr);
}

TEST(FileSystemInterfaces, BothIdentifiersGiveTheInterfacePart) {
    Orvanta::IFileSystem2* part = &FNFileSystemInterface::shared();
    for (const Orvanta::FUID& id : {Orvanta::IFileSystem::iid, Orvanta::IFileSystem2::iid}) {
        void* found = nullptr;
        ASSERT_EQ(disk().queryInterface(id.toTUID(), &found), kResultOk);
        EXPECT_EQ(found, static_cast<void*>(part));
        part->release();
    }
    void* other = &other;
    EXPECT_EQ(disk().queryInterface(Orvanta::IUrl::iid.toTUID(), &other), kNoInterface);
}

}  // namespace
