// The program's standard folders on Linux: where settings live, a private
// folder for temporary items, and the folder the program was started from.
// Paths are absolute, in the file system's own bytes, without a trailing '/'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat::folders {

enum StandardFolder : int32_t {
    kPreferencesFolder = 1,    // $XDG_CONFIG_HOME/Lumora/<settings version>
    kTemporaryItemsFolder = 2, // private to the user (mode 0700), made on first use
    kProgramFolder = 3,        // the folder holding the running executable
    kUnnamedFolder = 4,        // names nothing: always empty
};

// [main-thread] Names the folder under $XDG_CONFIG_HOME/Lumora that holds this
// version's settings; call once at start-up. Until then the preferences folder
// is unknown.
void setSettingsVersion(std::string_view version);

// [any-thread] The folder's path, or an empty text when it is unknown or, for
// the temporary-items folder, could not be made safely. Only the
// temporary-items folder is created here; the caller creates the others.
std::string standardFolder(int32_t code);

}  // namespace plat::folders
