// Native paths and their texts: splitting native texts, the text handed back
// to the system, copies and comparisons.
#include "files/fnpath.h"
#include "storage/hostclasses.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NativeCase {
    const char* text;
    const char* folder;
    const char* name;
};

TEST(NativePathText, SetNativePathSplitsFolderAndName) {
    const NativeCase cases[] = {
        {"/Users/x/Music/", "/Users/x/", "Music"},
        {"/Users/x/Music", "/Users/x/", "Music"},
        {"song.xml", "", "song.xml"},
        {"/song.xml", "/", "song.xml"},
        {"/", "/", ""},
        {"Takes/a.wav", "Takes/", "a.wav"},
    };
    for (const NativeCase& c : cases) {
        FNPath path("stale", FPath::kFile);
        path.setNativePath(c.text);
        EXPECT_STREQ(path.getFolderString().text(), c.folder) << c.text;
        EXPECT_STREQ(path.getName().text(), c.name) << c.text;
    }
}

TEST(NativePathText, NullChangesNothing) {
    FNPath path("/a/b", FPath::kFile);
    path.setNativePath(nullptr);
    EXPECT_STREQ(path.getFolderString().text(), "/a/");
    EXPECT_STREQ(path.getName().text(), "b");
}

TEST(NativePathText, BytesRoundTripAsGiven) {
    // Accented letters, a character outside every 8-bit table, and one that
    // decomposes differently: all kept byte for byte.
    const std::string text = "/Musik/Caf\xC3\xA9/\xE3\x81\x82/Cafe\xCC\x81.wav";
    FNPath path(text.c_str(), FPath::kFile);
    EXPECT_STREQ(path.getName().text(), "Cafe\xCC\x81.wav");
    char native[FNPath::kMaxNativePath];
    ASSERT_TRUE(path.getNativePath(native, sizeof native));
    EXPECT_EQ(std::string(native), text);
}

TEST(NativePathText, TooLongForTheBufferGivesTheEmptyText) {
    const FNPath path("/abc/def", FPath::kFile);
    char exact[9];
    EXPECT_TRUE(path.getNativePath(exact, sizeof exact));
    EXPECT_STREQ(exact, "/abc/def");
    char small[8] = "xxxxxxx";
    EXPECT_FALSE(path.getNativePath(small, sizeof small));
    EXPECT_STREQ(small, "");

    const std::string longest(FNPath::kMaxNativePath, 'a');
    const FNPath tooLong(("/" + longest).c_str(), FPath::kFile);
    std::string big(2 * FNPath::kMaxNativePath, 'x');
    EXPECT_FALSE(tooLong.getNativePath(big.data(), int32(big.size())));
    EXPECT_EQ(big[0], 0);
}

TEST(NativePathText, ParentConstructorAlwaysDescends) {
    const FNPath file("/music/takes.txt", FPath::kFile);
    const FNPath inside("a.wav", file, FPath::kFile);
    EXPECT_STREQ(inside.getFolderString().text(), "/music/takes.txt/");
}

TEST(NativePathText, SetPathIsSetNativePathWithAKind) {
    FNPath path;
    path.setPath("/a/b/", FPath::kFolder);
    EXPECT_STREQ(path.getFolderString().text(), "/a/");
    EXPECT_STREQ(path.getName().text(), "b");
    EXPECT_TRUE(path.isFolder());
    EXPECT_TRUE(path.isAbsolute());
    EXPECT_FALSE(FNPath("a/b", FPath::kFile).isAbsolute());
    EXPECT_FALSE(FNPath("b", FPath::kFile).isAbsolute());
    EXPECT_TRUE(FNPath("/", FPath::kFolder).isRoot());
}

TEST(NativePathIdentity, ComparesExactlyLikeTheFileSystem) {
    const FNPath lower("/music/take.wav", FPath::kFile);
    const FNPath upper("/Music/Take.wav", FPath::kFile);
    const FPath plain("/music/take.wav", FPath::kFile);
    EXPECT_FALSE(lower.isEqual(&upper));
    EXPECT_TRUE(lower.equalsNoCase(upper));
    EXPECT_FALSE(lower.isEqual(&plain));
    EXPECT_TRUE(lower.isCaseSensitive());

    EXPECT_EQ(lower.compare(&plain), -1);
    EXPECT_EQ(lower.compare(&lower), 0);
    const FNPath laterName("/music/takf.wav", FPath::kFile);
    EXPECT_LT(lower.compare(&laterName), 0);
    const FNPath earlierFolder("/a/zzz.wav", FPath::kFile);
    EXPECT_GT(lower.compare(&earlierFolder), 0);
}

TEST(NativePathIdentity, AssignmentLeavesTheFlags) {
    FNPath source("/a/.hidden", FPath::kFolder);
    source.setFlags(FPath::kInvisible);
    FNPath target("/b/c", FPath::kFile);
    target = source;
    EXPECT_TRUE(target.equalsNoCase(source));
    EXPECT_TRUE(target.isFolder());
    EXPECT_TRUE(target.isVisible());
    EXPECT_EQ(target.getReferenceNumber(), 0);
}

TEST(NativePathIdentity, HostClassesMakeEmptyNativePaths) {
    runDeferredRegistrations();
    for (const Orvanta::FUID* id : {&Orvanta::IPath::iid, &Orvanta::IPath2::iid}) {
        Orvanta::FUnknown* made = FHostClasses::createObject(id->toTUID());
        ASSERT_NE(made, nullptr);
        CmObject* object = cmObjectCast(made, "FNPath");
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(static_cast<FNPath*>(object)->getName().isEmpty());
        made->release();
    }
}

TEST(NativePathNames, InvalidCharactersAreReplaced) {
    FNPath path("/x*/y", FPath::kFile);
    path.setName("a/b*c?d");
    EXPECT_TRUE(path.makeValidName(0));
    EXPECT_STREQ(path.getName().text(), "a_b_c_d");
    EXPECT_STREQ(path.getFolderString().text(), "/x_/");
}

}  // namespace
