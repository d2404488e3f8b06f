#include "services/settingsfilepath.h"

#include "platform/folders/standardfolder.h"

CmOwned<FNPath> settingsFilePath(const char* name, bool createFolder) {
    CmOwned<FNPath> path(new FNPath(FPath::kFile));
    if (!name || !path->setToStandardFolder(plat::folders::kPreferencesFolder, nullptr, createFolder)) return nullptr;
    path->setName(name);
    return path;
}
