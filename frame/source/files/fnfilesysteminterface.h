// FNFileSystemInterface, the native file system as plug-ins and other
// interface clients see it: every operation of the file-system interfaces
// turned into a call of FNFileSystem with native paths and host streams,
// and its answer into a result code. It is a part of the one native file
// system and counts its references there.
#pragma once

#include "files/ifilesystem.h"

class FNFileSystem;

class FNFileSystemInterface final : public Orvanta::IFileSystem2 {
public:
    explicit FNFileSystemInterface(FNFileSystem& owner) : owner(owner) {}
    FNFileSystemInterface(const FNFileSystemInterface&) = delete;
    FNFileSystemInterface& operator=(const FNFileSystemInterface&) = delete;

    // [any-thread] The part of the process-wide native file system.
    static FNFileSystemInterface& shared();

    // [any-thread] Both file-system identifiers give this part; others go to the file system.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    int32 addRef() override;
    int32 release() override;

    tresult createFile(Orvanta::IPath2* path, int32 mode, Orvanta::IBStream** stream) override;
    tresult openStream(Orvanta::IPath2* path, int32 mode, Orvanta::IBStream** stream) override;
    tresult closeStream(Orvanta::IBStream* stream) override;
    tresult remove(Orvanta::IPath2* path) override;
    tresult exists(Orvanta::IPath2* path, bool* exists) override;
    tresult rename(Orvanta::IPath2* path, const char* newName) override;
    tresult move(Orvanta::IPath2* source, Orvanta::IPath2* destination, bool adoptDestination) override;
    tresult makeValidName(char* name) override;
    tresult pathFromUrlText(const char* text, Orvanta::IPath2** path) override;
    tresult chooseFile(bool forSaving, const char* title, FileTypeRecord* type, Orvanta::IPath2** path) override;
    tresult folderExists(Orvanta::IPath2* path) override;
    tresult createFolder(Orvanta::IPath2* path) override;
    tresult getPathFlags(Orvanta::IPath2* path, uint32* flags) override;
    tresult chooseFolder(bool allowNew, const char* title, Orvanta::IPath2* start, Orvanta::IPath2** folder) override;
    tresult getFileTime(Orvanta::IPath2* path, int32 which, Orvanta::FUnknown* time) override;
    tresult chooseFiles(const char* title, FileTypeRecord* types, int32 count, int16 typeIndex, Orvanta::IPath2* start,
                        uint32 flags, Orvanta::FUnknown** list) override;

private:
    FNFileSystem& owner;
};
