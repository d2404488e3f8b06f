// The path interfaces handed to plug-ins and other interface clients. Every
// operation answers kResultOk or kResultFalse; texts are copied into the
// caller's buffer of bufferSize bytes, and a text that does not fit with its
// terminating zero is not copied at all (kResultFalse). A path is used by one
// thread at a time.
#pragma once

#include "base/funknown.h"
#include "files/ffiletype.h"

namespace Orvanta {

class IPath : public FUnknown {
public:
    static constexpr FUID iid{0xA1C994FE, 0x749E4BFD, 0xAE8F5A05, 0x5AFE8B5E};

    // Path types: 0 file, 1 folder, 2 link, 3 package; other values mean a file.

    // [any-thread] The full path.
    virtual tresult copyFullPath(char* buffer, int32 bufferSize) = 0;
    // [any-thread] Splits the text into folder and name.
    virtual tresult setPathText(const char* text, int32 type) = 0;
    // [any-thread]
    virtual tresult setName(const char* name) = 0;
    // [any-thread]
    virtual tresult copyName(char* buffer, int32 bufferSize) = 0;
    // [any-thread] The folder part, ending in '/' unless empty.
    virtual tresult copyFolder(char* buffer, int32 bufferSize) = 0;
    // [any-thread]
    virtual tresult getType(int32* type) = 0;
    // [any-thread] The current name becomes part of the folder; name and type are the new item's.
    virtual tresult descend(const char* name, int32 type) = 0;
    // [any-thread] Moves to the containing folder (kResultOk even at the root).
    virtual tresult ascend() = 0;
    // [any-thread]
    virtual tresult getFileTypeRecord(FileTypeRecord* record) = 0;
    // [any-thread]
    virtual tresult setFileTypeRecord(const FileTypeRecord* record) = 0;
    // [any-thread] Changes the name so that no item of that name exists.
    virtual tresult makeUnique() = 0;

protected:
    ~IPath() = default;
};

class IPath2 : public IPath {
public:
    static constexpr FUID iid{0x6A5B5808, 0x6DF24D23, 0x9BE7B86E, 0x0540D4BC};

    // [any-thread] A copy of the path, one reference for the caller; null when none could be made.
    virtual tresult clonePath(IPath2** result) = 0;
    // [any-thread] Gives the name the extension of the path's file type.
    virtual tresult appendTypeExtension(bool replace) = 0;
    // [any-thread] kResultFalse when the name has no extension or it is longer than 31 bytes.
    virtual tresult copyExtension(char* buffer, int32 bufferSize) = 0;
    // [any-thread]
    virtual tresult copyNameWithoutExtension(char* buffer, int32 bufferSize) = 0;

protected:
    ~IPath2() = default;
};

}  // namespace Orvanta
