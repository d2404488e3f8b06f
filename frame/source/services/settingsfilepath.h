// The path of a file directly in the program's settings folder.
#pragma once

#include "base/cmowned.h"
#include "files/fnpath.h"

// [any-thread] The file name in the settings folder (made first with
// createFolder); null while the settings folder is unknown or cannot be had,
// so that no file is ever looked for relative to the working folder.
CmOwned<FNPath> settingsFilePath(const char* name, bool createFolder);
