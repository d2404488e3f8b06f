// URL texts: taking them apart, putting them together, the mirror into the
// path parts, walking up and down, and percent-escaping.
#include "files/furl.h"
#include "files/tests/urlprotocols.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

std::string fullPath(const FPath& path) {
    FString text;
    path.getFullPath(text);
    return text.text();
}

class UrlText : public ::testing::Test {
protected:
    void SetUp() override { registerUrlProtocols(); }
};

TEST_F(UrlText, AllSixComponentsAreTakenApart) {
    FUrl url("http://u:p@h:8080/dir/page.html");
    EXPECT_STREQ(url.getProtocol().text(), "http");
    EXPECT_STREQ(url.getUser().text(), "u");
    EXPECT_STREQ(url.getPassword().text(), "p");
    EXPECT_STREQ(url.getHost().text(), "h");
    EXPECT_EQ(url.getPort(), 8080);
    EXPECT_STREQ(url.getFile().text(), "dir/page.html");

    EXPECT_EQ(fullPath(url), "http://h:8080/dir/page.html") << "user and password never appear";
    EXPECT_STREQ(url.getFolderString().text(), "http://h:8080/dir");
    EXPECT_STREQ(url.getName().text(), "page.html");
    EXPECT_TRUE(url.isFile());
}

struct TextCase {
    const char* text;
    const char* protocol;
    const char* host;
    uint16 port;
    const char* file;
    const char* fullPath;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.fullPath; }

class UrlTextCases : public UrlText, public ::testing::WithParamInterface<TextCase> {};

TEST_P(UrlTextCases, ParseAndCompose) {
    const TextCase& c = GetParam();
    FUrl url(c.text);
    EXPECT_STREQ(url.getProtocol().text(), c.protocol);
    EXPECT_STREQ(url.getHost().text(), c.host);
    EXPECT_EQ(url.getPort(), c.port);
    EXPECT_STREQ(url.getFile().text(), c.file);
    EXPECT_EQ(fullPath(url), c.fullPath);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UrlTextCases,
    ::testing::Values(TextCase{"http://h", "http", "h", 80, "", "http://h:80/"},
                      TextCase{"  https://example.org/a/b/  ", "https", "example.org", 443, "a/b/",
                               "https://example.org:443/a/b/"},
                      TextCase{"file:////Users/a.aif", "file", "", 0, "/Users/a.aif", "file:////Users/a.aif"},
                      TextCase{"http://[::1]:8081/x", "http", "[::1]", 8081, "x", "http://[::1]:8081/x"},
                      TextCase{"gopher://h/x", "gopher", "h", 0, "x", "gopher://h/x"},
                      TextCase{"http://h:99/q?a=1&b=2", "http", "h", 99, "q?a=1&b=2", "http://h:99/q?a=1&b=2"}));

TEST_F(UrlText, ATextWithoutProtocolOrPasswordKeepsThoseComponents) {
    FUrl url("http://u:p@h/a");
    url.setUrl("other/b");
    EXPECT_STREQ(url.getProtocol().text(), "http");
    EXPECT_STREQ(url.getHost().text(), "other");
    EXPECT_STREQ(url.getFile().text(), "b");

    url.setUrl("http://name@h2/c");
    EXPECT_STREQ(url.getUser().text(), "u") << "user information without ':' changes nothing";
    EXPECT_STREQ(url.getPassword().text(), "p");
}

TEST_F(UrlText, APortBeyondSixteenBitsIsRefused) {
    for (const char* text : {"http://h:65536/", "http://h:70000/x", "http://u:p@h:99999999999999999999/",
                             "http://h:-1/", "http://[::1]:65536/"}) {
        FUrl url("http://keep:81/old");
        EXPECT_EQ(url.setUrl(text), FUrl::kInvalidArgument) << text;
        EXPECT_EQ(fullPath(url), "http://keep:81/old") << text << ": the URL stays as it was";
        EXPECT_TRUE(FUrl(text).getProtocol().isEmpty()) << text;
    }
    FUrl highest("http://keep:81/old");
    EXPECT_EQ(highest.setUrl("http://h:65535/"), kResultOk);
    EXPECT_EQ(highest.getPort(), 65535);
}

TEST_F(UrlText, FolderUrlsMirrorIntoPathParts) {
    FUrl url("http://h/a/b/");
    EXPECT_TRUE(url.isFolder());
    EXPECT_STREQ(url.getFolderString().text(), "http://h:80/a");
    EXPECT_STREQ(url.getName().text(), "b");

    FUrl root("http://h");
    EXPECT_TRUE(root.isRoot());
    EXPECT_TRUE(root.isFolder());
    EXPECT_STREQ(root.getName().text(), "");
}

TEST_F(UrlText, AscendAndDescendWalkTheFilePart) {
    FUrl url("http://h/a/b/c");
    EXPECT_TRUE(url.ascend());
    EXPECT_STREQ(url.getFile().text(), "a/b/");
    url.setFile("a/b/c/", false);
    EXPECT_TRUE(url.ascend());
    EXPECT_STREQ(url.getFile().text(), "a/b/");

    url.setFile("a/", false);
    EXPECT_TRUE(url.ascend());
    EXPECT_STREQ(url.getFile().text(), "");
    EXPECT_TRUE(url.isRoot());
    EXPECT_FALSE(url.ascend()) << "nothing above the root";

    url.descend("x", FPath::kFolder);
    url.descend("y.txt", FPath::kFile);
    EXPECT_STREQ(url.getFile().text(), "x/y.txt");
    EXPECT_EQ(fullPath(url), "http://h:80/x/y.txt");
}

TEST_F(UrlText, CopyFullPathStaysInsideTheBuffer) {
    FUrl url("http://h/abcdef");
    char small[10];
    EXPECT_EQ(url.copyFullPath(small, sizeof small), kResultOk);
    EXPECT_STREQ(small, "http://h:");
    EXPECT_EQ(url.copyFullPath(nullptr, 10), Orvanta::IUrl::kInvalidArgument);

    FUrl longUrl(("http://h/" + std::string(2000, 'x')).c_str());
    char big[4096];
    EXPECT_EQ(longUrl.copyFullPath(big, sizeof big), kResultOk);
    EXPECT_EQ(std::string(big).size(), size_t(FUrl::kMaxUrlText));
}

TEST_F(UrlText, EqualityComparesEveryComponent) {
    const FUrl a("http", "h", 80, "f", "u", "p");
    const FUrl copy(a);
    EXPECT_TRUE(a.isEqual(&copy));
    const FUrl otherPassword("http", "h", 80, "f", "u", "q");
    const FUrl otherPort("http", "h", 81, "f", "u", "p");
    EXPECT_FALSE(a.isEqual(&otherPassword));
    EXPECT_FALSE(a.isEqual(&otherPort));
    const FPath path("f", "http://h/", FPath::kFile);
    EXPECT_FALSE(a.isEqual(&path));
}

TEST_F(UrlText, ConstructorsTrimHostAndFileAndSetComponentsDropsTheLogin) {
    FUrl url("http", " h ", " f ");
    EXPECT_STREQ(url.getHost().text(), "h");
    EXPECT_STREQ(url.getFile().text(), "f");
    EXPECT_EQ(url.getPort(), 80);

    FUrl login("http://u:p@h/x");
    EXPECT_EQ(login.setComponents("https", "other", 8443, "y"), kResultOk);
    EXPECT_EQ(fullPath(login), "https://other:8443/y");
    EXPECT_STREQ(login.getUser().text(), "");
    EXPECT_STREQ(login.getPassword().text(), "");
}

struct EscapeCase {
    const char* text;
    const char* escaped;
};

void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.escaped; }

class UrlEscaping : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(UrlEscaping, Escape) {
    FString text(GetParam().text);
    escapeUrlText(text);
    EXPECT_STREQ(text.text(), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(Texts, UrlEscaping,
                         ::testing::Values(EscapeCase{"a b?c=d&e", "a%20b?c=d&e"}, EscapeCase{"\xE9", "%e9"},
                                           EscapeCase{"\t", "%09"}, EscapeCase{"A-z.0/9+_~", "A-z.0/9+_~"},
                                           EscapeCase{"100%", "100%25"}, EscapeCase{"a\r\nb", "a%0d%0ab"}));

struct UnescapeCase {
    const char* text;
    const char* unescaped;
};

void PrintTo(const UnescapeCase& c, std::ostream* out) { *out << c.text; }

class UrlUnescaping : public ::testing::TestWithParam<UnescapeCase> {};

TEST_P(UrlUnescaping, Unescape) {
    FString text(GetParam().text);
    unescapeUrlText(text);
    EXPECT_STREQ(text.text(), GetParam().unescaped);
}

INSTANTIATE_TEST_SUITE_P(Texts, UrlUnescaping,
                         ::testing::Values(UnescapeCase{"%2541", "%41"}, UnescapeCase{"%e9", "\xE9"},
                                           UnescapeCase{"%E9", "\xE9"}, UnescapeCase{"a%20b", "a b"},
                                           UnescapeCase{"50%", "50%"}, UnescapeCase{"%zz%4", "%zz%4"},
                                           UnescapeCase{"a%00.wav", "a%00.wav"}));

TEST(UrlRequestEscaping, KeepsEscapesAlreadyThere) {
    FString text("my%20file name");
    escapeUrlText(text, true);
    EXPECT_STREQ(text.text(), "my%20file%20name");
}

}  // namespace
