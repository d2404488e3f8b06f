// The desktop's Trash in the freedesktop.org layout that file managers share:
// the item moves into a trash folder's files/ and a .trashinfo file in info/
// records where it came from and when, so that file managers can restore it.
// Items on the home volume go to $XDG_DATA_HOME/Trash; items on other volumes
// to that volume's own trash at its top folder, never across volumes.
#pragma once

#include <string>

namespace plat::files {

// [any-thread] Moves the item (a link itself, not its target) into the Trash.
// False, nothing moved, when it does not exist or no trash on its volume can
// take it. On success *trashedAs (when given) is where it now lies.
bool moveToTrash(const std::string& path, std::string* trashedAs = nullptr);

// [any-thread] The trash folder of a volume whose top folder is topFolder, for
// this user, made when missing: topFolder/.Trash/<uid> when the administrator
// prepared a shared .Trash (a real folder with the sticky bit), else
// topFolder/.Trash-<uid>. Empty when neither can be used safely.
std::string volumeTrashFolder(const std::string& topFolder);

}  // namespace plat::files
