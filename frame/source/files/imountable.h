// IMountable, what an archive offers to be reached like a folder of the disks:
// once mounted through FArchiveManager, paths "scheme://NAME/..." lead into
// its own file system. The media database's content objects implement it.
#pragma once

#include "base/funknown.h"

class FFileSystem;
class FString;

class IMountable : public Orvanta::FUnknown {
public:
    static constexpr Orvanta::FUID iid{0x86B7F7E2, 0x61F14C1F, 0xA2CFE881, 0xE53873F7};

    // [main-thread] Makes the archive available and reports its file system
    // (borrowed: it stays valid until unmount), its scheme and its name.
    virtual bool mount(FFileSystem*& fileSystem, FString& scheme, FString& name) = 0;
    // [main-thread] Closes the archive and lets go of its file system.
    virtual bool unmount() = 0;

protected:
    ~IMountable() = default;
};
