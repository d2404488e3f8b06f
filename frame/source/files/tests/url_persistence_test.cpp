// URLs in object archives and attribute lists: every component comes back,
// except the password, which is never written.
#include "base/cmowned.h"
#include "base/fattributes.h"
#include "files/furl.h"
#include "files/tests/urlprotocols.h"
#include "storage/farchive.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads and writes on the stream alone, as a class of the given stored version.
class VersionedArchive : public FArchive {
public:
    VersionedArchive(FStream* stream, bool writing, int32 storedVersion) : FArchive(stream, writing) {
        version = storedVersion;
    }
    bool writeObject(CmObject*, bool) override { return false; }
    CmObject* readObject(const char*, bool) override { return nullptr; }
};

std::string bytesOf(FMemoryStream& stream) { return std::string(stream.getData(), size_t(stream.getSize())); }

std::string littleEndian(uint32 value, int32 size) {
    std::string bytes;
    for (int32 i = 0; i < size; ++i) bytes.push_back(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

std::string counted(const std::string& text) {
    return littleEndian(uint32(text.size() + 1), 4) + text + std::string(1, '\0');
}

class UrlPersistence : public ::testing::Test {
protected:
    void SetUp() override { registerUrlProtocols(); }
};

TEST_F(UrlPersistence, TheStoredFormHoldsAnEmptyPassword) {
    const FUrl url("http", "h", 8080, "dir/f", "u", "secret");
    FMemoryStream stream;
    stream.byteOrder = Orvanta::FStreamer::kLittleEndian;
    VersionedArchive archive(&stream, true, 1);
    ASSERT_TRUE(url.write(&archive));
    const std::string expected =
        counted("http") + counted("h") + littleEndian(8080, 2) + counted("dir/f") + counted("u") + littleEndian(0, 4);
    EXPECT_EQ(bytesOf(stream), expected);
    EXPECT_EQ(bytesOf(stream).find("secret"), std::string::npos);
}

TEST_F(UrlPersistence, AnObjectArchiveGivesBackEveryComponentButThePassword) {
    FMemoryStream stream;
    {
        FUrl url("http", "h", 8080, "dir/f", "u", "secret");
        FNewArchive archive(&stream, true);
        ASSERT_TRUE(archive.writeObject(&url));
    }
    stream.rewind();
    FNewArchive archive(&stream, false);
    CmOwned<CmObject> read(archive.readObject(FUrl::kClassName));
    ASSERT_TRUE(read);
    const auto& url = *static_cast<FUrl*>(read.get());
    EXPECT_STREQ(url.getHost().text(), "h");
    EXPECT_EQ(url.getPort(), 8080);
    EXPECT_STREQ(url.getFile().text(), "dir/f");
    EXPECT_STREQ(url.getUser().text(), "u");
    EXPECT_STREQ(url.getPassword().text(), "");
    EXPECT_STREQ(url.getName().text(), "f") << "the path parts are mirrored after reading";
}

TEST_F(UrlPersistence, VersionZeroHoldsNoUser) {
    FMemoryStream stream;
    stream.byteOrder = Orvanta::FStreamer::kLittleEndian;
    const std::string bytes = counted("http") + counted("h") + littleEndian(80, 2) + counted("a/b");
    stream.writeRaw(bytes.data(), int64(bytes.size()));
    stream.rewind();
    VersionedArchive archive(&stream, false, 0);
    FUrl url("http://old@x/y");
    ASSERT_TRUE(url.read(&archive));
    EXPECT_STREQ(url.getFile().text(), "a/b");
    EXPECT_STREQ(url.getName().text(), "b");

    FMemoryStream cut;
    cut.writeRaw(bytes.data(), 6);
    cut.rewind();
    VersionedArchive cutArchive(&cut, false, 1);
    EXPECT_FALSE(url.read(&cutArchive)) << "a record cut short fails";
}

TEST_F(UrlPersistence, AttributesLeaveOutThePasswordAndEmptyParts) {
    const FUrl url("http", "h", 81, "", "", "secret");
    CmOwned<FAttributes> attributes(new FAttributes);
    ASSERT_TRUE(url.storeAttributes(attributes.get()));
    EXPECT_STREQ(attributes->getString("Protocol"), "http");
    EXPECT_STREQ(attributes->getString("Host"), "h");
    int64 port = 0;
    EXPECT_TRUE(attributes->getInt("Port", port));
    EXPECT_EQ(port, 81);
    EXPECT_FALSE(attributes->contains("File"));
    EXPECT_FALSE(attributes->contains("User"));
    EXPECT_FALSE(attributes->contains("Password"));
}

TEST_F(UrlPersistence, AnOlderListWithAPasswordRestoresIt) {
    CmOwned<FAttributes> attributes(new FAttributes);
    attributes->setString("Protocol", "http");
    attributes->setString("Host", "h");
    attributes->setInt("Port", 8080);
    attributes->setString("File", "a/b.txt");
    attributes->setString("User", "u");
    attributes->setString("Password", "p");
    FUrl url("ftp://x@y/z");
    ASSERT_TRUE(url.restoreAttributes(attributes.get()));
    EXPECT_TRUE(url.isEqual(CmOwned<FUrl>(new FUrl("http", "h", 8080, "a/b.txt", "u", "p")).get()));
    EXPECT_STREQ(url.getName().text(), "b.txt");
    EXPECT_FALSE(url.restoreAttributes(nullptr));
}

}  // namespace
