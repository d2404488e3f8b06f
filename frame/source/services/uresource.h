// UResource, a resource of the program or of a plug-in bundle found by name.
// Text resources (kind 3) are files in the resources folder: the program's
// own (IApplicationServices::resourceFolder) or "<bundle>/Contents/Resources"
// of a bundle folder. Names are relative and never leave that folder.
#pragma once

#include "base/cmowned.h"
#include "files/fnpath.h"

class FStream;

class UResource {
public:
    static constexpr int32 kTextResource = 3;

    // bundle: the folder of a plug-in bundle, or null for the program.
    UResource(int32 kind, const char* name, const char* bundle = nullptr);

    // [any-thread] The resource open for reading, or null when it is missing
    // or of a kind that is not kept in files. Close it with the native file
    // system's closeStream.
    FStream* open() const;
    // [any-thread] Its size in bytes; 0 when it is missing.
    int64 getSize() const;
    // The file of the resource; null when it has none.
    const FNPath* getPath() const { return path.get(); }

private:
    CmOwned<FNPath> path;
};
