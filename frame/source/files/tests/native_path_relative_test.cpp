// Native paths made relative to a folder and resolved against it again.
#include "files/fnpath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string full(const FPath& path) {
    Orvanta::String text;
    path.getFullPath(text);
    return text.text();
}

struct RelativeCase {
    const char* base;
    const char* target;
    const char* folder;
    const char* name;
};

TEST(NativePathRelative, TargetsAroundTheBaseFolder) {
    const RelativeCase cases[] = {
        {"/Music/Mixes", "/Music/a.wav", "../../Music/", "a.wav"},
        {"/Music/Mixes", "/Music/Takes/a.wav", "../Takes/", "a.wav"},
        {"/Music/Mixes", "/Music/Mixes/sub/a.wav", "sub/", "a.wav"},
        {"/Music/Mixes", "/Music/Mixes/a.wav", "", "a.wav"},
        {"/Music/Mixes", "/a.wav", "../../", "a.wav"},
        {"/Music/Mixes", "/Other/deep/x/a.wav", "../../Other/deep/x/", "a.wav"},
        {"/", "/a.wav", "", "a.wav"},
        {"/", "/x/a.wav", "x/", "a.wav"},
    };
    for (const RelativeCase& c : cases) {
        const FNPath base(c.base, FPath::kFolder);
        const FNPath target(c.target, FPath::kFile);
        FNPath relative(&base, &target);
        EXPECT_STREQ(relative.getFolderString().text(), c.folder) << c.target << " against " << c.base;
        EXPECT_STREQ(relative.getName().text(), c.name) << c.target << " against " << c.base;
        EXPECT_TRUE(relative.isFile());

        FNPath* resolved = relative.resolveRelative(base);
        ASSERT_NE(resolved, nullptr) << c.target;
        EXPECT_EQ(full(*resolved), c.target);
        EXPECT_TRUE(resolved->isFile());
        resolved->release();
    }
}

TEST(NativePathRelative, BaseItselfIsADot) {
    const FNPath base("/Music/Mixes", FPath::kFolder);
    FNPath relative(&base, &base);
    EXPECT_STREQ(relative.getName().text(), ".");
    EXPECT_TRUE(relative.getFolderString().isEmpty());
    EXPECT_TRUE(relative.isFolder());
    FNPath* resolved = relative.resolveRelative(base);
    ASSERT_NE(resolved, nullptr);
    EXPECT_TRUE(resolved->isEqual(&base));
    resolved->release();
}

TEST(NativePathRelative, RefusesWhatHasNoRelativeForm) {
    const FNPath folder("/Music", FPath::kFolder);
    const FNPath file("/Music/a.wav", FPath::kFile);
    const FNPath relativeTarget("Takes/a.wav", FPath::kFile);
    FNPath result("/unchanged/x", FPath::kFile);
    EXPECT_FALSE(result.makeRelative(nullptr, &file));
    EXPECT_FALSE(result.makeRelative(&folder, nullptr));
    EXPECT_FALSE(result.makeRelative(&file, &file));
    EXPECT_FALSE(result.makeRelative(&folder, &relativeTarget));
    EXPECT_EQ(full(result), "/unchanged/x");
}

TEST(NativePathRelative, ResolvingNeedsARelativePath) {
    const FNPath base("/Music/Mixes", FPath::kFolder);
    EXPECT_EQ(FNPath("/a.wav", FPath::kFile).resolveRelative(base), nullptr);

    FNPath parent("..", FPath::kFolder);
    FNPath* up = parent.resolveRelative(base);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(full(*up), "/Music");
    up->release();

    // A folder named like "..x" is no step up.
    FNPath dotted("..x/a.wav", FPath::kFile);
    FNPath* inside = dotted.resolveRelative(base);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(full(*inside), "/Music/Mixes/..x/a.wav");
    inside->release();
}

TEST(NativePathRelative, InPlaceForms) {
    const FNPath base("/Music/Mixes", FPath::kFolder);
    FNPath path("/Music/Takes/a.wav", FPath::kFile);
    ASSERT_TRUE(path.makeRelativeTo(&base));
    EXPECT_EQ(full(path), "../Takes/a.wav");
    EXPECT_FALSE(path.makeRelativeTo(&base));
    ASSERT_TRUE(path.makeAbsolute(base));
    EXPECT_EQ(full(path), "/Music/Takes/a.wav");
    EXPECT_FALSE(path.makeAbsolute(base));
}

}  // namespace
