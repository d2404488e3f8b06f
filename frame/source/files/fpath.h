// FPath, the file-system path of the base library: an item's name and the
// folder that holds it, kept apart, with the kind of item and its file type.
// It is pure text and never touches the disk; FNPath adds what needs the
// platform. The separator is '/', and a folder part that is not empty ends in
// one (setPath and the name-and-folder constructor store what they are given).
//
// Where the last character or a character position matters, texts are walked
// character by character: in UTF-8, and in the double-byte encodings of the
// Japanese, Chinese and Korean interfaces, where a '/' or '.' byte can be the
// second half of a character and is then no separator or dot. setPath and
// isInside look at plain bytes.
//
// Names and folders compare under the calling thread's case flag (see
// Orvanta::String). A path is used by one thread at a time.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"
#include "files/ffiletype.h"
#include "files/ipath2.h"

class FPath : public CmObject {
    CM_DECLARE_CLASS(FPath, CmObject)

public:
    // Kinds of item.
    static constexpr uint16 kFile = 0;
    static constexpr uint16 kFolder = 1;
    static constexpr uint16 kLink = 2;
    static constexpr uint16 kPackage = 3;
    // Bits of the flags.
    static constexpr uint16 kInvisible = 1;

    FPath() = default;
    // Both parts as given: no separator is added to the folder.
    FPath(const char* name, const char* folder, uint16 kind);
    FPath(const char* path, uint16 kind);
    // An item in parent when parent is a folder, else beside it.
    FPath(const char* name, const FPath& parent, uint16 kind);
    FPath(const FPath& other);
    FPath& operator=(const FPath& other);

    // [any-thread] Answers IPath and IPath2 with the interface part, one reference added.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    bool isEqual(const CmObject* other) const override;
    // Over the folder's bytes, then the name's; 0 for a table size of 0.
    uint32 hash(uint32 tableSize) const override;
    // A plain path has no binary form: both do nothing and answer false.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;

    virtual void setName(const char* text);
    virtual const FString& getName() const;
    // The text after the extension's dot; false, out untouched, when there is none.
    virtual bool getExtension(Orvanta::String& out) const;
    // The name without its extension and dot; always true.
    virtual bool getNameWithoutExtension(Orvanta::String& out, bool knownOnly) const;
    // Native paths make the name unique on disk; here nothing changes (false).
    virtual bool makeUnique();
    virtual void setFileType(const FFileType& type);
    // Native paths only; nothing here.
    virtual void appendTypeExtension(bool replace);
    // The extension, lower-cased, as DOS and Unix type; "???" without one.
    virtual void determineFileType(bool sniff);
    virtual bool isFile() const { return kind == kFile; }
    virtual bool isFolder() const { return kind == kFolder; }
    virtual bool isLink() const { return kind == kLink; }
    virtual bool isPackage() const { return kind == kPackage; }
    virtual bool isVisible() const { return (flags & kInvisible) == 0; }
    // The current name moves into the folder part; name and kind become the new ones.
    virtual void descend(const char* text, uint16 newKind);
    // To the containing folder; the kind becomes folder even when there is no
    // parent (false).
    virtual bool ascend();
    virtual bool isRoot() const;
    // An empty folder part or one that begins with '/'.
    virtual bool isAbsolute() const;
    // True when this path lies in the folder or below it. A prefix counts only
    // up to a separator: /a/b holds /a/b/c but not /a/bc.
    virtual bool isInside(const FPath* folder) const;
    virtual const FString& getFolderString() const;
    virtual bool getFolder(Orvanta::String& out) const;
    // Adds the trailing '/' to a folder text that lacks one.
    virtual void setFolder(const char* text);
    virtual bool getFullPath(Orvanta::String& out) const;
    // Splits the text at its last '/' (see the source for the exact rules).
    virtual bool setPath(const char* text, uint16 newKind);
    virtual bool isCaseSensitive() const { return true; }
    virtual bool isRootPath(const char* text) const;

    // Names and folder parts equal under the calling thread's case flag.
    bool equals(const FPath& other) const;
    // The file type, completed first: folders are named "Directory", and a type
    // not yet defined is determined (with sniffing).
    FFileType& getFileType();
    // The file type as it was set, without completing it.
    const FFileType& getFileTypeAsSet() const { return fileType; }
    // Where the extension begins (just after the dot) in the name, or -1. With
    // knownOnly and a defined type, only the type's DOS or Unix type counts.
    int32 findExtension(bool knownOnly) const;

    uint16 getKind() const { return kind; }
    void setKind(uint16 newKind) { kind = newKind; }
    uint16 getFlags() const { return flags; }
    void setFlags(uint16 newFlags) { flags = newFlags; }

    // The part of this object that interface clients hold.
    Orvanta::IPath2* getPathInterface() { return &pathInterface; }

    // Character-aware searches over path texts (see the file comment): the
    // byte index of a single-byte character, or -1.
    static int32 lastIndexOfChar(const Orvanta::String& text, char c);
    static int32 indexOfChar(const Orvanta::String& text, char c, int32 from = 0);
    static bool lastCharIs(const Orvanta::String& text, char c);
    // The largest character boundary at or below limit, where a text may be cut.
    static int32 charBoundaryAtOrBefore(const Orvanta::String& text, int32 limit);

protected:
    FString name;
    FFileType fileType;
    uint16 flags = 0;
    uint16 kind = kFile;
    FString folder;

private:
    // The IPath2 part: forwards to the path it belongs to, which it never outlives.
    class PathInterface final : public Orvanta::IPath2 {
    public:
        explicit PathInterface(FPath& owner) : owner(owner) {}
        PathInterface(const PathInterface&) = delete;
        PathInterface& operator=(const PathInterface&) = delete;

        tresult queryInterface(const Orvanta::TUID id, void** obj) override;
        int32 addRef() override;
        int32 release() override;
        tresult copyFullPath(char* buffer, int32 bufferSize) override;
        tresult setPathText(const char* text, int32 type) override;
        tresult setName(const char* text) override;
        tresult copyName(char* buffer, int32 bufferSize) override;
        tresult copyFolder(char* buffer, int32 bufferSize) override;
        tresult getType(int32* type) override;
        tresult descend(const char* text, int32 type) override;
        tresult ascend() override;
        tresult getFileTypeRecord(FileTypeRecord* record) override;
        tresult setFileTypeRecord(const FileTypeRecord* record) override;
        tresult makeUnique() override;
        tresult clonePath(Orvanta::IPath2** result) override;
        tresult appendTypeExtension(bool replace) override;
        tresult copyExtension(char* buffer, int32 bufferSize) override;
        tresult copyNameWithoutExtension(char* buffer, int32 bufferSize) override;

    private:
        FPath& owner;
    };

    PathInterface pathInterface{*this};
};
