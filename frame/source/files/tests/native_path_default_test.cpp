// Default paths: native paths kept by key in the "Default Paths" group of the
// defaults pool, and still there after the defaults were saved and loaded.
#include "files/fnpath.h"
#include "services/fdefaultpool.h"
#include "services/tests/settingshome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string fullPath(const FPath& path) {
    FString text;
    path.getFullPath(text);
    return text.text();
}

struct DefaultCase {
    const char* key;
    const char* path;
    uint16 kind;
};

class NativePathDefault : public testing::TestWithParam<DefaultCase> {};

TEST_P(NativePathDefault, StoredUnderItsKeyAndLoadedBack) {
    const DefaultCase& c = GetParam();
    FNPath stored(c.path, c.kind);
    stored.storeDefaultPath(c.key);
    EXPECT_STREQ(FDefaultPool::instance().getString(FNPath::kDefaultPathsGroup, c.key), c.path);

    FNPath loaded(c.kind);
    ASSERT_TRUE(loaded.loadDefaultPath(c.key));
    EXPECT_EQ(fullPath(loaded), c.path);
    EXPECT_STREQ(loaded.getName().text(), stored.getName().text());
    EXPECT_EQ(loaded.getKind(), c.kind);
}

INSTANTIATE_TEST_SUITE_P(Paths, NativePathDefault,
                         testing::Values(DefaultCase{"Default Path for \".wav\" Files", "/home/u/Takes", FPath::kFolder},
                                         DefaultCase{"Last Song", "/home/u/Songs/First Song.lum", FPath::kFile},
                                         DefaultCase{"Global Default", "/media/disk/Audio", FPath::kFile}));

TEST(NativePathDefaults, AMissingOrEmptyKeyLeavesThePathAlone) {
    FNPath path("/kept/there.wav", FPath::kFile);
    EXPECT_FALSE(path.loadDefaultPath("Never Stored"));
    EXPECT_FALSE(path.loadDefaultPath(""));
    EXPECT_FALSE(path.loadDefaultPath(nullptr));
    EXPECT_EQ(fullPath(path), "/kept/there.wav");

    path.storeDefaultPath("");
    path.storeDefaultPath(nullptr);
    EXPECT_EQ(FDefaultPool::instance().getString(FNPath::kDefaultPathsGroup, ""), nullptr);
}

// Saved with the defaults and read back from their file, as after a restart.
TEST(NativePathDefaults, SurviveSavingAndLoadingTheDefaults) {
    SettingsHome home;
    FDefaultPool& pool = FDefaultPool::instance();
    FNPath folder("/home/u/Recordings/Session 4", FPath::kFolder);
    folder.storeDefaultPath("Default Path for \".aif\" Files");
    pool.restoreAutoSavers();
    ASSERT_TRUE(pool.save(false));

    pool.removeGroup(FNPath::kDefaultPathsGroup, 0);
    FNPath loaded(FPath::kFolder);
    EXPECT_FALSE(loaded.loadDefaultPath("Default Path for \".aif\" Files"));
    ASSERT_TRUE(pool.load());
    ASSERT_TRUE(loaded.loadDefaultPath("Default Path for \".aif\" Files"));
    EXPECT_EQ(fullPath(loaded), "/home/u/Recordings/Session 4");
}

}  // namespace
