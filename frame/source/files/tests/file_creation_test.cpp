// Creating and opening files: folder chains, truncation, creator codes and
// files inside mounted archives.
#include "files/farchivemanager.h"
#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "files/tests/fakearchive.h"
#include "platform/testkit/scratchfolder.h"
#include "platform/files/typecodes.h"
#include "storage/fstream.h"

#include <gtest/gtest.h>

namespace {

FNFileSystem& disk() {
    return *FNFileSystem::instance();
}

bool writeFile(FNPath& path, int32 mode, const std::string& text) {
    FStream* stream = disk().createFile(&path, mode, nullptr);
    if (!stream) return false;
    const bool written = stream->writeRaw(text.data(), int64(text.size())) == int64(text.size());
    return disk().closeStream(stream) && written;
}

TEST(FileCreation, RewritingAShorterFileLeavesNoOldTail) {
    ScratchFolder temp;
    for (const int32 mode : {FFileSystem::kModeWrite, FFileSystem::kModeWrite | FFileSystem::kModeUnbuffered,
                             FFileSystem::kModeUnbuffered}) {
        FNPath path((temp / "deep/er/take.wav").c_str(), FPath::kFile);
        ASSERT_TRUE(writeFile(path, mode, "a long first version")) << mode;
        ASSERT_TRUE(writeFile(path, mode, "short")) << mode;
        EXPECT_EQ(ScratchFolder::contents(temp / "deep/er/take.wav"), "short") << mode;
    }
}

TEST(FileCreation, TheCreatorCodeIsStampedOnlyWhenOneIsSet) {
    ScratchFolder temp;
    FNPath plain((temp / "plain.wav").c_str(), FPath::kFile);
    ASSERT_TRUE(writeFile(plain, FFileSystem::kModeWrite, "x"));
    uint32 type = 0, creator = 0;
    EXPECT_FALSE(plat::files::typeCodes(temp / "plain.wav", type, creator));

    disk().setCreatorCode(0x4C554D52);  // "LUMR"
    FNPath stamped((temp / "stamped.wav").c_str(), FPath::kFile);
    const bool written = writeFile(stamped, FFileSystem::kModeWrite, "x");
    disk().setCreatorCode(FNFileSystem::kNoCreator);
    ASSERT_TRUE(written);
    if (!plat::files::typeCodes(temp / "stamped.wav", type, creator))
        GTEST_SKIP() << "the temporary folder keeps no user attributes";
    EXPECT_EQ(creator, 0x4C554D52u);
}

TEST(FileCreation, FailuresGiveTheSystemsErrorNumber) {
    ScratchFolder temp;
    temp.write("file");
    int32 error = 0;
    FNPath underFile((temp / "file/take.wav").c_str(), FPath::kFile);
    EXPECT_EQ(disk().createFile(&underFile, FFileSystem::kModeWrite, &error), nullptr);
    EXPECT_NE(error, 0);
    FNPath folder(temp.path().c_str(), FPath::kFolder);
    EXPECT_EQ(disk().openStream(&folder, FFileSystem::kModeRead, nullptr), nullptr);
}

TEST(FileCreation, ArchiveMembersOpenForReadingOnlyAndNeverUnbuffered) {
    struct RecordingArchive : FakeArchiveFileSystem {
        using FakeArchiveFileSystem::FakeArchiveFileSystem;
        FStream* openStream(FPath*, int32 mode, int32*) override {
            modes.push_back(mode);
            return nullptr;
        }
        std::vector<int32> modes;
    } archive{{{"/a.wav", FPath::kFile}}};
    FakeMountable mountable{"snd", "opening", &archive};
    ASSERT_TRUE(FArchiveManager::instance()->mount(&mountable));
    FNPath member("snd://OPENING/a.wav", FPath::kFile);
    EXPECT_EQ(disk().openStream(&member, FFileSystem::kModeUnbuffered, nullptr), nullptr);
    EXPECT_TRUE(archive.modes.empty());
    disk().openStream(&member, FFileSystem::kModeReadWrite, nullptr);
    EXPECT_EQ(archive.modes, std::vector<int32>{FFileSystem::kModeRead});
    EXPECT_TRUE(disk().fileExists(&member));
    EXPECT_EQ(archive.asked.back(), "/a.wav");
    FNPath missing("snd://OPENING/b.wav", FPath::kFile);
    EXPECT_FALSE(disk().fileExists(&missing));
    EXPECT_EQ(disk().getVolumeKind(&member), FNFileSystem::kArchive);
    EXPECT_TRUE(disk().isAbsolutePath(&member));
    EXPECT_FALSE(disk().isWritable(&member));
    FArchiveManager::instance()->unmount(&mountable);
}

}  // namespace
