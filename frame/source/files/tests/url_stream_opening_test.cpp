// Opening a URL's stream through the handler of its protocol: the argument
// and registry errors, "file" URLs, conversions between native paths and
// "file" URLs, and the URL host class.
#include "base/cmowned.h"
#include "files/fnpath.h"
#include "files/furl.h"
#include "files/furlfilehandler.h"
#include "files/tests/urlprotocols.h"
#include "platform/testkit/scratchfolder.h"
#include "storage/fstream.h"
#include "storage/hostclasses.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string readAll(Orvanta::IBStream* stream) {
    std::string text;
    char chunk[64];
    int32 count = 0;
    while (stream->read(chunk, sizeof chunk, &count) == kResultOk && count > 0) text.append(chunk, size_t(count));
    return text;
}

std::string fullPath(const FPath& path) {
    FString text;
    path.getFullPath(text);
    return text.text();
}

class UrlStreamOpening : public ::testing::Test {
protected:
    void SetUp() override { registerUrlProtocols(); }
    ScratchFolder temp;
};

TEST_F(UrlStreamOpening, ArgumentAndProtocolErrors) {
    FUrl url("http://h/x");
    EXPECT_EQ(url.openStream(nullptr), Orvanta::IUrl::kInvalidArgument);
    FUrl unknown("gopher://h/x");
    void* stream = &unknown;
    EXPECT_EQ(unknown.openStream(&stream), kResultFalse);
    EXPECT_EQ(stream, nullptr);
    EXPECT_FALSE(unknown.getHandler());
}

TEST_F(UrlStreamOpening, AnEscapedFileUrlOpensTheFileWithASpace) {
    const std::string file = temp.write("a b.txt", "hello");
    FUrl url(("file:///" + temp.path().substr(1) + "/a%20b.txt").c_str());
    void* opened = nullptr;
    ASSERT_EQ(url.openStream(&opened), kResultOk);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(readAll(static_cast<Orvanta::IBStream*>(opened)), "hello");
    ASSERT_TRUE(url.getCurrentHandler()->isTypeOf(FUrlFileHandler::kClassName));
    EXPECT_EQ(url.getCurrentHandler()->getContentLength(), 5);

    void* again = nullptr;
    EXPECT_EQ(url.openStream(&again), kResultOk) << "a second open hands out the same stream";
    EXPECT_EQ(again, opened);
    EXPECT_TRUE(url.getCurrentHandler()->close());
    EXPECT_FALSE(url.getCurrentHandler()->close()) << "nothing left to close";
}

TEST_F(UrlStreamOpening, AMissingFileFails) {
    FUrl url(("file://" + temp / "missing.txt").c_str());
    void* opened = nullptr;
    EXPECT_EQ(url.openStream(&opened), kResultFalse);
    EXPECT_EQ(opened, nullptr);
}

TEST_F(UrlStreamOpening, AZeroByteEscapeCannotCutThePathShort) {
    temp.write("secret", "no");
    FUrl url(("file://" + temp / "secret%00.wav").c_str());
    void* opened = nullptr;
    EXPECT_EQ(url.openStream(&opened), kResultFalse);
}

TEST_F(UrlStreamOpening, ACopyMakesAHandlerOfItsOwn) {
    FUrl url("file:///x");
    ASSERT_TRUE(url.getHandler());
    const FUrl copy(url);
    ASSERT_NE(copy.getCurrentHandler(), nullptr);
    EXPECT_NE(copy.getCurrentHandler(), url.getCurrentHandler());
    EXPECT_EQ(copy.getCurrentHandler()->getUrl(), &copy);

    const FUrl plain("file:///y");
    url = plain;
    EXPECT_EQ(url.getCurrentHandler(), nullptr) << "assigning a URL without handler drops the old one";
}

TEST_F(UrlStreamOpening, NativePathsAndFileUrlsConvertBothWays) {
    const FNPath native("/Users/a.aif", FPath::kFile);
    CmOwned<FUrl> url(FUrl::fromNativePath(native));
    EXPECT_EQ(fullPath(*url), "file:////Users/a.aif");

    FUrl escaped("file:///Users/my%20take.aif");
    CmOwned<FNPath> back(escaped.toNativePath());
    ASSERT_TRUE(back);
    EXPECT_EQ(fullPath(*back), "/Users/my take.aif");
    EXPECT_TRUE(back->isFile());

    FUrl web("http://h/x");
    EXPECT_EQ(web.toNativePath(), nullptr);
}

TEST_F(UrlStreamOpening, PluginsMakeUrlsByTheInterfaceIdentifier) {
    registerHostClassesOnce();
    Orvanta::FUnknown* made = FHostClasses::createObject(Orvanta::IUrl::iid.toTUID());
    ASSERT_NE(made, nullptr);
    auto* url = static_cast<Orvanta::IUrl*>(made);
    EXPECT_EQ(url->setUrl("http://u:p@h:81/a"), kResultOk);
    char text[64];
    EXPECT_EQ(url->copyFullPath(text, sizeof text), kResultOk);
    EXPECT_STREQ(text, "http://h:81/a");

    void* path = nullptr;
    ASSERT_EQ(url->queryInterface(Orvanta::IPath2::iid.toTUID(), &path), kResultOk);
    static_cast<Orvanta::IPath2*>(path)->release();
    EXPECT_EQ(url->release(), 0);
}

}  // namespace
