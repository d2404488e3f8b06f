// Plain paths as text: splitting, descending, ascending and the whole path.
#include "files/fpath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string full(const FPath& path) {
    Orvanta::String text;
    path.getFullPath(text);
    return text.text();
}

struct SplitCase {
    const char* text;
    const char* folder;
    const char* name;
    uint16 kind;
};

TEST(PathSplit, SetPathSplitsAtTheLastSeparator) {
    const SplitCase cases[] = {
        {"/a/b/c", "/a/b/", "c", FPath::kFile},
        {"/a/b/c/", "/a/b/", "c", FPath::kFile},
        {"/a//b", "/a//", "b", FPath::kFile},
        {"/x", "/", "x", FPath::kFile},
        // No separator: the whole text stays in the folder part, the name as it was.
        {"report.txt", "report.txt", "old", FPath::kFile},
        {"", "", "old", FPath::kFile},
        // The root: a folder, the name left as it was.
        {"/", "/", "old", FPath::kFolder},
    };
    for (const SplitCase& c : cases) {
        FPath path("old", "", FPath::kFile);
        EXPECT_TRUE(path.setPath(c.text, FPath::kFile));
        EXPECT_STREQ(path.getFolderString().text(), c.folder) << c.text;
        EXPECT_STREQ(path.getName().text(), c.name) << c.text;
        EXPECT_EQ(path.getKind(), c.kind) << c.text;
    }
}

TEST(PathSplit, FreshPathKeepsARelativeTextInTheFolderPart) {
    FPath path("report.txt", FPath::kFile);
    EXPECT_TRUE(path.getName().isEmpty());
    EXPECT_STREQ(path.getFolderString().text(), "report.txt");
}

TEST(PathSplit, ConstructorsBuildFolderParts) {
    FPath asGiven("c", "/a/b", FPath::kFile);
    EXPECT_STREQ(asGiven.getFolderString().text(), "/a/b");

    const FPath folder("/music/takes", FPath::kFolder);
    const FPath inside("a.wav", folder, FPath::kFile);
    EXPECT_EQ(full(inside), "/music/takes/a.wav");

    const FPath file("/music/takes.txt", FPath::kFile);
    const FPath sibling("a.wav", file, FPath::kFile);
    EXPECT_EQ(full(sibling), "/music/a.wav");
}

TEST(PathSplit, SetFolderAddsTheSeparator) {
    FPath path;
    path.setFolder("/a/b");
    EXPECT_STREQ(path.getFolderString().text(), "/a/b/");
    path.setFolder("/a/");
    EXPECT_STREQ(path.getFolderString().text(), "/a/");
    path.setFolder("");
    EXPECT_TRUE(path.getFolderString().isEmpty());
}

TEST(PathMoves, DescendMovesTheNameIntoTheFolder) {
    FPath named("b", "/a/", FPath::kFolder);
    named.descend("c", FPath::kFile);
    EXPECT_STREQ(named.getFolderString().text(), "/a/b/");
    EXPECT_STREQ(named.getName().text(), "c");
    EXPECT_TRUE(named.isFile());

    FPath bare("", "/a", FPath::kFolder);
    bare.descend("c", FPath::kFolder);
    EXPECT_STREQ(bare.getFolderString().text(), "/a/");
    EXPECT_STREQ(bare.getName().text(), "c");
    EXPECT_TRUE(bare.isFolder());
}

TEST(PathMoves, AscendWalksUpToTheRoot) {
    FPath path("c", "/a/b/", FPath::kFile);
    EXPECT_TRUE(path.ascend());
    EXPECT_EQ(full(path), "/a/b");
    EXPECT_TRUE(path.isFolder());
    EXPECT_TRUE(path.ascend());
    EXPECT_EQ(full(path), "/a");
    EXPECT_TRUE(path.ascend());
    EXPECT_STREQ(path.getFolderString().text(), "/");
    EXPECT_TRUE(path.getName().isEmpty());
    EXPECT_TRUE(path.isRoot());
    EXPECT_FALSE(path.ascend());
}

TEST(PathMoves, AscendDropsRepeatedSeparatorsButNeverTheFirstCharacter) {
    FPath doubled("c", "/a//", FPath::kFile);
    EXPECT_TRUE(doubled.ascend());
    EXPECT_STREQ(doubled.getFolderString().text(), "/");
    EXPECT_STREQ(doubled.getName().text(), "a");

    FPath relative("x", "a/", FPath::kFile);
    EXPECT_FALSE(relative.ascend());
    EXPECT_TRUE(relative.isFolder());

    FPath empty("x", "", FPath::kFile);
    EXPECT_FALSE(empty.ascend());
}

TEST(PathMoves, AbsoluteMeansEmptyOrLeadingSeparator) {
    EXPECT_TRUE(FPath("a", "", FPath::kFile).isAbsolute());
    EXPECT_TRUE(FPath("a", "/x/", FPath::kFile).isAbsolute());
    EXPECT_FALSE(FPath("a", "x/", FPath::kFile).isAbsolute());
}

struct InsideCase {
    const char* folder;
    const char* item;
    bool inside;
};

TEST(PathContainment, PrefixCountsOnlyUpToASeparator) {
    const InsideCase cases[] = {
        {"/a/b", "/a/b/c", true},     {"/a/b", "/a/b/c/d.wav", true}, {"/a/b", "/a/bc", false},
        {"/a/b", "/a/bc/x", false},   {"/a/b", "/a/", false},         {"/a/b", "/a/b", true},
        {"/", "/anything", true},     {"/a/b", "/A/B/c", false},
    };
    for (const InsideCase& c : cases) {
        const FPath folder(c.folder, FPath::kFolder);
        const FPath item(c.item, FPath::kFile);
        EXPECT_EQ(item.isInside(&folder), c.inside) << c.item << " in " << c.folder;
    }
}

TEST(PathContainment, OnlyFoldersContain) {
    const FPath file("/a/b", FPath::kFile);
    const FPath item("/a/b/c", FPath::kFile);
    EXPECT_FALSE(item.isInside(&file));
    EXPECT_FALSE(item.isInside(nullptr));
    const FPath empty("", "", FPath::kFolder);
    EXPECT_FALSE(item.isInside(&empty));
}

TEST(PathIdentity, EqualityFollowsTheCaseFlag) {
    const FPath a("/music/Take.wav", FPath::kFile);
    const FPath b("/music/take.wav", FPath::kFile);
    EXPECT_TRUE(a.isEqual(&a));
    EXPECT_FALSE(a.isEqual(&b));
    Orvanta::String::setCaseSensitive(false);
    EXPECT_TRUE(a.isEqual(&b));
    Orvanta::String::setCaseSensitive(true);
    const FFileType notAPath;
    EXPECT_FALSE(a.isEqual(&notAPath));
    EXPECT_FALSE(a.isEqual(nullptr));
}

TEST(PathIdentity, HashRunsOverFolderThenNameAsSignedBytes) {
    const FPath path("b\xE9", "/a/", FPath::kFile);
    uint32 expected = 0;
    for (const char c : std::string("/a/b\xE9")) expected = expected * 64 + uint32(int32(int8(c)));
    EXPECT_EQ(path.hash(1000003), expected % 1000003);
    EXPECT_EQ(path.hash(0), 0u);
    EXPECT_EQ(FPath().hash(7), 0u);
}

TEST(PathIdentity, CloneCopiesEveryField) {
    FPath path("/a/b.wav", FPath::kLink);
    path.setFlags(FPath::kInvisible);
    path.setFileType(FFileType("Wave", nullptr, "wav", nullptr, nullptr, nullptr));
    FPath* copy = path.clone();
    EXPECT_TRUE(copy->equals(path));
    EXPECT_TRUE(copy->isLink());
    EXPECT_FALSE(copy->isVisible());
    EXPECT_STREQ(copy->getFileTypeAsSet().getDosType().text(), "wav");
    copy->release();
}

}  // namespace
