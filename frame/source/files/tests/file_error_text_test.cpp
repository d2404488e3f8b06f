// Error codes and texts for the user, valid names and size texts.
#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "platform/testkit/scratchfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

FNFileSystem& disk() {
    return *FNFileSystem::instance();
}

std::string errorText(int32 code) {
    Orvanta::String text;
    getErrorText(code, text);
    return text.text();
}

TEST(FileErrorText, SystemErrorsAreKnownByName) {
    struct Case {
        int32 code;
        const char* text;
    };
    const Case cases[] = {
        {0, "No error occurred."},
        {-39, "No error occurred."},
        {EPERM, "This operation is not allowed."},
        {EACCES, "This operation is not allowed."},
        {-54, "This operation is not allowed."},
        {EROFS, "This disk is read only."},
        {ENOENT, "The file/folder could not be found at this location."},
        {-43, "The file/folder could not be found at this location."},
        {EIO, "A reading/writing error occurred. This disk is not working normaly."},
        {ENOSPC, "This disk is full."},
        {-34, "This disk is full."},
        {ENAMETOOLONG, "This name is too long."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorText(c.code), c.text) << c.code;
}

TEST(FileErrorText, OtherErrorsCarryTheSystemsDescription) {
    EXPECT_EQ(errorText(EBADF),
              std::string("An unexpected error occurred. The system's description is: ") + std::strerror(EBADF));
    EXPECT_NE(errorText(63), "This name is too long.") << "63 is not ENAMETOOLONG on Linux";
}

TEST(FileErrorText, CodesFromErrorNumbers) {
    const std::pair<int32, int32> cases[] = {{0, 0},       {EPERM, -2006},  {EACCES, -2006},       {ENOENT, -2002},
                                             {EIO, -2001}, {ENOSPC, -2004}, {ENAMETOOLONG, -2003}, {EBADF, -2000}};
    for (const auto& [error, code] : cases)
        EXPECT_EQ(errorCodeFromErrno(error), code) << error;
}

TEST(FileErrorText, ValidNamesAndWildcards) {
    Orvanta::String name("a/b*c?d");
    EXPECT_TRUE(disk().makeValidName(name, 0));
    EXPECT_STREQ(name.text(), "a_b_c_d");
    Orvanta::String fine("take 1.wav");
    EXPECT_FALSE(disk().makeValidName(fine, 0));

    Orvanta::String pattern("*?");
    EXPECT_TRUE(replaceWildcards(pattern, 0));
    EXPECT_STREQ(pattern.text(), "xS");
    Orvanta::String replaced("a*b?");
    EXPECT_TRUE(replaceWildcards(replaced, '-'));
    EXPECT_STREQ(replaced.text(), "a-b-");
    Orvanta::String plain("plain");
    EXPECT_FALSE(replaceWildcards(plain, 0));
}

TEST(FileErrorText, SizeTextsStopAtTheLargestUnit) {
    ScratchFolder temp;
    const std::string file = temp / "three-megabytes.wav";
    {
        std::ofstream out(file, std::ios::binary);
        out.seekp(3 * 1024 * 1024 - 1);
        out.put('x');
    }
    FNPath path(file.c_str(), FPath::kFile);
    struct Case {
        int32 largestUnit;
        const char* text;
    };
    const Case cases[] = {{1, "3145728 Bytes"}, {2, "3072.000 KB"}, {3, "3.000 MB"}, {4, "3.000 MB"}, {0, "3.000 MB"}};
    for (const Case& c : cases) {
        Orvanta::String text;
        EXPECT_TRUE(disk().getFileSizeText(&path, text, c.largestUnit));
        EXPECT_STREQ(text.text(), c.text) << c.largestUnit;
    }
    FNPath small(temp.write("small", "abc").c_str(), FPath::kFile);
    Orvanta::String text;
    EXPECT_TRUE(disk().getFileSizeText(&small, text, 4));
    EXPECT_STREQ(text.text(), "3 Bytes");
    FNPath empty(temp.write("empty").c_str(), FPath::kFile);
    EXPECT_FALSE(disk().getFileSizeText(&empty, text, 4));
}

}  // namespace
