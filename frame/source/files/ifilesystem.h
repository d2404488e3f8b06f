// The file-system interfaces handed to plug-ins and other interface clients:
// the host's native file system behind result codes. Every operation answers
// 0 for success, 1 for "no" or a failure and 2 for an invalid argument (a
// missing pointer, or an object of the wrong kind: paths must be native
// paths, streams host streams). Paths and streams handed out carry one
// reference for the caller. Choosers run on the main thread; everything else
// runs on the caller's thread under the rules of the native file system.
#pragma once

#include "base/funknown.h"
#include "files/ffiletype.h"

namespace Orvanta {

class IBStream;
class IPath2;

class IFileSystem : public FUnknown {
public:
    static constexpr FUID iid{0xE75C4FCC, 0x3E32494D, 0x85F22763, 0x851CEED4};

    // Answered for a missing argument or an object of the wrong kind.
    static constexpr tresult kInvalidArgument = 2;

    // Bits of the modes of createFile and openStream (others are ignored).
    static constexpr int32 kModeBits = 1 | 2 | 4 | 8;

    // [any-thread] A new file (folders made as needed).
    virtual tresult createFile(IPath2* path, int32 mode, IBStream** stream) = 0;
    // [any-thread] An existing file.
    virtual tresult openStream(IPath2* path, int32 mode, IBStream** stream) = 0;
    // [any-thread] Closes and releases a stream this file system opened.
    virtual tresult closeStream(IBStream* stream) = 0;
    // [any-thread] A folder path with all it holds, else the file.
    virtual tresult remove(IPath2* path) = 0;
    // [any-thread] 0 when the item exists; *exists (when given) receives the answer.
    virtual tresult exists(IPath2* path, bool* exists) = 0;
    // [any-thread]
    virtual tresult rename(IPath2* path, const char* newName) = 0;
    // [any-thread]
    virtual tresult move(IPath2* source, IPath2* destination, bool adoptDestination) = 0;
    // [any-thread] Replaces what names may not hold, in place (the name never
    // grows); 0 when it changed, 1 when it was valid.
    virtual tresult makeValidName(char* name) = 0;
    // [any-thread] A new file path for the local path a URL text names, or
    // for the text itself when it names none.
    virtual tresult pathFromUrlText(const char* text, IPath2** path) = 0;
    // [main-thread] 1 when the user cancels.
    virtual tresult chooseFile(bool forSaving, const char* title, FileTypeRecord* type, IPath2** path) = 0;

protected:
    ~IFileSystem() = default;
};

class IFileSystem2 : public IFileSystem {
public:
    static constexpr FUID iid{0xA1EBF758, 0x29F542BB, 0x8C3F6165, 0xA2284D4B};

    // Bits of the flags of chooseFiles.
    static constexpr uint32 kChooseToOpenOfTypes = 2;
    static constexpr uint32 kChooseToSaveOfTypes = 4;

    // Which time getFileTime reads.
    static constexpr int32 kCreationTime = 0;
    static constexpr int32 kModificationTime = 1;

    // [any-thread] 0 when the folder exists.
    virtual tresult folderExists(IPath2* path) = 0;
    // [any-thread] With every missing folder above it.
    virtual tresult createFolder(IPath2* path) = 0;
    // [any-thread] Always 0 in *flags.
    virtual tresult getPathFlags(IPath2* path, uint32* flags) = 0;
    // [main-thread] A folder that may be a new one (allowNew) or an existing one; 1 on cancel.
    virtual tresult chooseFolder(bool allowNew, const char* title, IPath2* start, IPath2** folder) = 0;
    // [any-thread] The time into the host time object behind time.
    virtual tresult getFileTime(IPath2* path, int32 which, FUnknown* time) = 0;
    // [main-thread] One file of the count types (kChooseToSaveOfTypes,
    // kChooseToOpenOfTypes) or several to open (neither); *list receives a
    // list (IList) of the chosen paths. 1 on cancel.
    virtual tresult chooseFiles(const char* title, FileTypeRecord* types, int32 count, int16 typeIndex,
                                IPath2* start, uint32 flags, FUnknown** list) = 0;

protected:
    ~IFileSystem2() = default;
};

}  // namespace Orvanta
