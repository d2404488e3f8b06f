// A resource archive mounted through the archive manager: its entries are
// read through the native file system at "scheme://NAME/...".
#include "files/farchivemanager.h"
#include "files/fnfilesystem.h"
#include "files/tests/fakearchive.h"
#include "resourcearchivebytes.h"
#include "resourcearchivefixture.h"

namespace {

using ResourceArchiveMount = ResourceArchiveTest;

TEST_F(ResourceArchiveMount, EntriesAreReachedThroughMountedPaths) {
    ArchiveBytes bytes;
    const int64 offset = bytes.addData("mounted content");
    bytes.folder("kit");
    bytes.file("kick.wav", offset, 15);
    bytes.endFolder();
    CmOwned<FResourceArchive> archive = openBytes(bytes.build());
    ASSERT_TRUE(archive);

    FakeMountable mountable("media", "Pack", archive.get());
    ASSERT_TRUE(FArchiveManager::instance()->mount(&mountable));
    FNPath inside("media://PACK/kit/kick.wav", FPath::kFile);
    EXPECT_TRUE(FNFileSystem::instance()->fileExists(&inside));
    EXPECT_EQ(readEntry(*FNFileSystem::instance(), "media://PACK/kit/kick.wav"), "mounted content");
    EXPECT_EQ(FNFileSystem::instance()->getFileSize(&inside), 15);
    FArchiveManager::instance()->unmount(&mountable);
}

}  // namespace
