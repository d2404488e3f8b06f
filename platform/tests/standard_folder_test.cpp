#include "platform/folders/standardfolder.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Sets environment variables for one test and puts the old values back.
class Environment : public ::testing::Test {
protected:
    void set(const char* name, const char* value)
    {
        const char* old = getenv(name);
        saved.push_back({name, old ? old : "", old != nullptr});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    void TearDown() override
    {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->present)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
        plat::folders::setSettingsVersion("");
    }

    struct Saved {
        std::string name;
        std::string value;
        bool present;
    };
    std::vector<Saved> saved;
};

using StandardFolder = Environment;

TEST_F(StandardFolder, PreferencesLiveUnderTheConfigHomeByVersion)
{
    set("XDG_CONFIG_HOME", "/config/home/");
    EXPECT_EQ(plat::folders::standardFolder(plat::folders::kPreferencesFolder), "");
    plat::folders::setSettingsVersion("2.0");
    EXPECT_EQ(plat::folders::standardFolder(plat::folders::kPreferencesFolder), "/config/home/Lumora/2.0");
}

TEST_F(StandardFolder, RelativeOrMissingConfigHomeFallsBackToHome)
{
    plat::folders::setSettingsVersion("2.0");
    set("HOME", "/home/someone");
    for (const char* value : {"relative/config", static_cast<const char*>(nullptr)}) {
        set("XDG_CONFIG_HOME", value);
        EXPECT_EQ(plat::folders::standardFolder(plat::folders::kPreferencesFolder),
                  "/home/someone/.config/Lumora/2.0");
    }
}

TEST(StandardFolderTemporary, IsPrivateToTheUser)
{
    const std::string folder = plat::folders::standardFolder(plat::folders::kTemporaryItemsFolder);
    ASSERT_FALSE(folder.empty());
    struct stat status;
    ASSERT_EQ(lstat(folder.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_uid, geteuid());
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(plat::folders::standardFolder(plat::folders::kTemporaryItemsFolder), folder);
}

TEST(StandardFolderProgram, IsTheExecutablesFolder)
{
    char executable[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", executable, sizeof executable - 1), 0);
    const std::string path(executable);
    EXPECT_EQ(plat::folders::standardFolder(plat::folders::kProgramFolder), path.substr(0, path.rfind('/')));
}

TEST(StandardFolderOthers, NameNothing)
{
    for (int32_t code : {0, 4, 5, -1})
        EXPECT_EQ(plat::folders::standardFolder(code), "") << code;
}

}  // namespace
