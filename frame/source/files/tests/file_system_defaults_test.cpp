// What a file system that overrides nothing answers, and byte counts as text.
#include "files/ffileiterator.h"
#include "files/ffilesystem.h"
#include "files/formatbytesize.h"
#include "files/fpath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class BareFileSystem : public FFileSystem {};

TEST(FileSystemDefaults, NothingIsFoundOpenedOrListed) {
    BareFileSystem system;
    FPath path("/a/b.wav", FPath::kFile);
    FPath folder("/a", FPath::kFolder);
    int32 error = 0;
    EXPECT_EQ(system.createFile(&path, FFileSystem::kModeWrite, &error), nullptr);
    EXPECT_EQ(system.openStream(&path, FFileSystem::kModeRead, &error), nullptr);
    EXPECT_FALSE(system.closeStream(nullptr));
    EXPECT_FALSE(system.deleteFile(&path));
    EXPECT_FALSE(system.fileExists(&path));
    EXPECT_FALSE(system.rename(&path, "c.wav"));
    EXPECT_FALSE(system.move(&path, &folder, false));
    EXPECT_EQ(system.copyFile(&path, &folder, nullptr, &error), nullptr);
    EXPECT_EQ(system.chooseFolder("Choose", &folder), nullptr);
    EXPECT_EQ(system.chooseExistingFolder("Choose", &folder), nullptr);
    EXPECT_FALSE(system.createFolder(&folder));
    EXPECT_FALSE(system.setCurrentFolder(&folder));
    Orvanta::String volume;
    EXPECT_FALSE(system.getVolumeName(&path, volume));
    EXPECT_FALSE(system.deleteFolder(&folder, true));
    EXPECT_TRUE(system.getFileTimes(&path, nullptr, nullptr));
    EXPECT_EQ(system.getFileSize(&path), 0);
    EXPECT_EQ(system.getStreamSize(nullptr), 0);
    EXPECT_EQ(system.answerZero(), 0);
    Orvanta::String name("a/b");
    EXPECT_TRUE(system.makeValidName(name, '_'));
    EXPECT_STREQ(name.text(), "a/b");
    EXPECT_EQ(system.newIterator(&folder, true), nullptr);
    int64 size = 7;
    EXPECT_EQ(system.countFiles(&folder, true, true, &size), 0);
    EXPECT_EQ(size, 7);
    EXPECT_EQ(error, 0);
}

TEST(FileSystemDefaults, BaseIteratorListsNothing) {
    FPath folder("/a", FPath::kFolder);
    FFileIterator iterator(&folder);
    EXPECT_EQ(iterator.getFolder(), &folder);
    EXPECT_EQ(iterator.current(), nullptr);
    EXPECT_EQ(iterator.next(), nullptr);
    iterator.reset();
    EXPECT_EQ(iterator.next(), nullptr);
}

TEST(ByteSizeText, UnitsAndRounding) {
    const struct {
        double count;
        const char* text;
    } cases[] = {
        {0, "0 Bytes"},          {512, "512 Bytes"},        {1024, "1024 Bytes"},
        {1025, "1.00 KB"},       {1536, "1.50 KB"},         {1048576, "1024.00 KB"},
        {3.5 * 1048576, "3.50 MB"}, {5.0e12, "4656.61 GB"}, {-3, "0 Bytes"},
        {std::nan(""), "0 Bytes"},
    };
    for (const auto& c : cases) {
        char buffer[32];
        EXPECT_STREQ(formatByteSize(c.count, buffer, sizeof buffer), c.text) << c.count;
    }
}

TEST(ByteSizeText, StaysInsideTheBuffer) {
    char buffer[6] = "xxxxx";
    formatByteSize(1536, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "1.50 ");
    EXPECT_EQ(formatByteSize(1, nullptr, 10), nullptr);

    BareFileSystem system;
    char text[16];
    EXPECT_STREQ(system.formatSize(2048, text, sizeof text), "2.00 KB");
}

}  // namespace
