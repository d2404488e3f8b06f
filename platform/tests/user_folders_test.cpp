// The user's folders from the desktop's user-dirs file, with the usual names
// in the home folder when an entry is missing or unusable.
#include "platform/folders/userfolders.h"
#include "platform/testkit/scratchfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using plat::folders::parseUserDirs;
using plat::folders::UserFolder;

TEST(UserFolders, EntriesOfTheUserDirsText) {
    struct Case {
        const char* text;
        const char* found;  // null: none
    };
    const Case cases[] = {
        {"XDG_MUSIC_DIR=\"$HOME/Tunes\"\n", "/home/u/Tunes"},
        {"  XDG_MUSIC_DIR=\"/srv/music\"\r\n", "/srv/music"},
        {"XDG_MUSIC_DIR=\"$HOME\"", "/home/u"},
        {"XDG_MUSIC_DIR=\"relative/path\"", nullptr},
        {"XDG_MUSIC_DIR=\"$HOMEWORK/x\"", nullptr},
        {"XDG_MUSIC_DIR=$HOME/Tunes", nullptr},
        {"XDG_MUSIC_DIRECTORY=\"/x\"", nullptr},
        {"# XDG_MUSIC_DIR=\"/x\"", nullptr},
        {"XDG_MUSIC_DIR=\"/a\"\nXDG_MUSIC_DIR=\"/b\"", "/b"},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto found = parseUserDirs(c.text, "XDG_MUSIC_DIR", "/home/u");
        if (c.found)
            EXPECT_EQ(found.value_or("(none)"), c.found) << c.text;
        else
            EXPECT_FALSE(found.has_value()) << c.text;
    }
}

TEST(UserFolders, MissingFoldersAreMadeOnlyWhenAskedFor) {
    ScratchFolder home;
    ScopedEnvironment homeVariable("HOME", home.path());
    ScopedEnvironment config("XDG_CONFIG_HOME", home / "config");
    home.write("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/\"\n");
    EXPECT_EQ(plat::folders::userFolder(UserFolder::Home, false).value_or(""), home.path());
    EXPECT_FALSE(plat::folders::userFolder(UserFolder::Videos, false).has_value());
    EXPECT_EQ(plat::folders::userFolder(UserFolder::Videos, true).value_or(""), home / "Videos");
    // An entry naming the home itself means the folder was never set up.
    EXPECT_EQ(plat::folders::userFolder(UserFolder::Pictures, true).value_or(""), home / "Pictures");
    ScopedEnvironment noHome("HOME", "relative");
    EXPECT_FALSE(plat::folders::userFolder(UserFolder::Music, true).has_value());
}

}  // namespace
