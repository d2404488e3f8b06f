// FSafeSave replaces a file without ever leaving a cut one where a good one
// was. The new content goes into a temporary file beside the target; once it
// is completely written, closed and flushed to the disk, the previous file is
// moved to its backup name, the temporary file takes the target's name, and
// only then is the backup deleted. A save that fails at any step leaves the
// target as it was and removes the temporary file.
//
// Only the file system's own operations are used, so the save works on any
// file system that can create, rename and delete; files of native paths are
// also synced to the disk. One save is used by one thread.
#pragma once

#include "base/cmowned.h"
#include "files/fpath.h"

class FFileSystem;
class FStream;

class FSafeSave {
public:
    // target and backup name files in one folder of fileSystem.
    FSafeSave(FFileSystem& fileSystem, const FPath& target, const FPath& backup);
    FSafeSave(const FSafeSave&) = delete;
    FSafeSave& operator=(const FSafeSave&) = delete;
    // Abandons a save that was begun but not finished.
    ~FSafeSave();

    // A new temporary file beside the target to write the content into; null
    // when it cannot be created. The stream stays the save's: finish closes it.
    FStream* begin(int32 mode, int32* error = nullptr);
    // Closes the temporary file and, when ok, puts it in the target's place.
    // True when the target now holds the new content; otherwise the target
    // holds what it held before.
    bool finish(bool ok);

    // The name of the temporary file for a target name.
    static Orvanta::String temporaryName(const char* targetName);

private:
    bool closeTemporary();
    bool swapIn();
    // Gives the file of path the new name in its folder; path is not changed.
    bool renameFile(const FPath& path, const char* newName);
    void discardTemporary();

    FFileSystem& fileSystem;
    CmOwned<FPath> target;
    CmOwned<FPath> backup;
    CmOwned<FPath> temporary;
    FStream* stream = nullptr;
};
