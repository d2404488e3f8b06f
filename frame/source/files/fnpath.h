// FNPath, the path of the native file system and the path class the whole
// program hands to FNFileSystem, the module loader and the archives. Beyond
// FPath it converts to and from native path texts, is stored in archives and
// attribute lists, finds its file type on disk, makes its name unique in its
// folder, finds the program's standard folders, and is made relative to or
// resolved against another path.
//
// Native texts are the file system's bytes, kept as given (UTF-8 on Linux), so
// the conversions only check lengths. Names and folders compare exactly, as
// the file system does. A path is used by one thread at a time.
#pragma once

#include "files/fpath.h"

#include <climits>

class FNPath : public FPath {
    CM_DECLARE_CLASS(FNPath, FPath)

public:
    // The longest native text, terminating zero included, and the longest name.
    static constexpr int32 kMaxNativePath = PATH_MAX;
    static constexpr int32 kMaxName = NAME_MAX;
    // The version of the binary form this class writes.
    static constexpr int32 kStoredVersion = 2;

    explicit FNPath(uint16 kind = kFile) { this->kind = kind; }
    FNPath(const char* nativePath, uint16 kind);
    // Always inside parent, whatever parent's kind.
    FNPath(const char* name, const FPath& parent, uint16 kind);
    FNPath(const FNPath& other) = default;
    // name in a standard folder (see setToStandardFolder, which tells whether
    // the folder could be had).
    FNPath(const char* name, int32 location, uint16 kind, const char* subFolder, bool create);
    // target relative to the folder base (see makeRelative).
    FNPath(const FNPath* base, const FNPath* target);
    // Name, kind, file type and folder part; not the flags.
    FNPath& assign(const FNPath& other);
    FNPath& operator=(const FNPath& other) { return assign(other); }

    // Names and folder parts compared without regard to case.
    bool equalsNoCase(const FNPath& other) const;

    bool isEqual(const CmObject* other) const override;
    // -1 for anything but a native path; else by folder part, then by name.
    int32 compare(const CmObject* other) const override;
    // The binary form: name, file type, int32 version, int16 kind, folder part.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    // The attribute form: "Name", "Path", "Type", "FileType" (nested) and
    // "PathType" 2. Lists without "Name" leave the path as it is; "PathType" 1
    // (or none) marks older lists whose folders may use '\' as separator.
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

    // Adds "-01", "-02", ... (or continues a number the name ends in) until no
    // item of that name exists; an empty name becomes "Untitled".
    bool makeUnique() override;
    // Gives the name the extension of the file type, replacing an old one when
    // asked; the name is cut so that the whole still fits a file name.
    void appendTypeExtension(bool replace) override;
    // By extension through the registered types, then (with sniff) by content,
    // then the extension itself; then what the item on disk says (hidden,
    // package, type code).
    void determineFileType(bool sniff) override;
    bool isAbsolute() const override;
    bool getFullPath(Orvanta::String& out) const override;
    // Stores the kind, then setNativePath.
    bool setPath(const char* text, uint16 newKind) override;
    bool isCaseSensitive() const override { return true; }
    bool isRootPath(const char* text) const override;

    // Replaces the characters names may not hold, in the name and the folder part.
    virtual bool makeValidName(char replacement);
    virtual int32 getReferenceNumber() const;
    // The full path into buffer, which holds bufferSize bytes; the empty text
    // (and false) when it does not fit or is longer than the platform allows.
    virtual bool getNativePath(char* buffer, int32 bufferSize) const;
    // Splits a native text into folder part and name; null changes nothing.
    virtual void setNativePath(const char* text);

    // [main-thread] Default paths, kept in the defaults group kDefaultPathsGroup
    // of the process-wide pool: the full path text under key (nothing for a
    // null or empty key), and back, taking over name, kind, file type and
    // folder part. Loading answers false, the path unchanged, when the key is
    // missing.
    static constexpr const char* kDefaultPathsGroup = "Default Paths";
    void storeDefaultPath(const char* key) const;
    bool loadDefaultPath(const char* key);

    // The folder part becomes a standard folder (plat::folders codes 1 to 4;
    // other codes keep the folder part), then, when given, subFolder inside
    // it. Missing folders are created with create, else the answer is false.
    bool setToStandardFolder(int32 location, const char* subFolder, bool create);

    // A new path (the caller's) for this relative path resolved against the
    // folder base; null when this path is absolute.
    FNPath* resolveRelative(const FNPath& base) const;
    // Resolves this path in place; false when it was absolute already.
    bool makeAbsolute(const FNPath& base);
    // This path becomes target relative to the folder base ("../Takes/a.wav"),
    // "." for base itself, or target unchanged when no relative form exists.
    // False when base is missing or no folder, or target missing or relative.
    bool makeRelative(const FNPath* base, const FNPath* target);
    // makeRelative (base, this) for an absolute path; false otherwise.
    bool makeRelativeTo(const FNPath* base);

private:
    bool itemExists();
    int32 highestCounterInFolder(const Orvanta::String& base);
    void setNumberedName(Orvanta::String base, int32 counter, const Orvanta::String* extension);
    FFileType* sniffContents();
    void applyItemInfo();
    static bool readFolderPart(FArchive& archive, int32 version, FString& out);
    static bool ensureFolder(const Orvanta::String& text, bool create);

    int32 referenceNumber = -1;
};
