// The user's own folders: home, music, documents, videos and pictures, as
// the desktop's user-dirs file names them ($XDG_CONFIG_HOME/user-dirs.dirs),
// each falling back to its usual name in the home folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat::folders {

enum class UserFolder { Home, Music, Documents, Videos, Pictures };

// [any-thread] The folder's absolute path, made when missing and create is
// set; nothing when there is no home or the folder cannot be made.
std::optional<std::string> userFolder(UserFolder kind, bool create);

// [any-thread] The value of key ("XDG_MUSIC_DIR") in the text of a user-dirs
// file, with "$HOME/" replaced by home; nothing when the key is missing or
// its value is not an absolute or "$HOME"-relative quoted path.
std::optional<std::string> parseUserDirs(std::string_view text, std::string_view key, std::string_view home);

}  // namespace plat::folders
