// FFileArchiveNode, one folder or file in the tree a file archive keeps of
// its contents. Each archive format supplies the concrete node (the resource
// archive's FResourceEntry); the tree itself, the marks and the outside file
// are kept here.
//
// A node owns its children; its parent pointer is borrowed. A file whose new
// content lives outside the archive (in the archive's cache folder, or in a
// file named explicitly) is marked outside; a deleted one stays in the tree,
// marked, until the archive is rewritten.
#pragma once

#include "base/cmilinkedlist.h"
#include "base/fstring.h"

class FPath;

class FFileArchiveNode : public CmILink {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FFileArchiveNode, CmILink)

public:
    // Marks.
    static constexpr int32 kDeleted = 1;
    static constexpr int32 kOutside = 2;           // content in a cache or outside file
    static constexpr int32 kStoreUncompressed = 4;

    FFileArchiveNode();
    // The marks and the outside file; no parent and no children.
    FFileArchiveNode(const FFileArchiveNode& other);
    FFileArchiveNode& operator=(const FFileArchiveNode&) = delete;
    ~FFileArchiveNode() override;

    virtual bool isFolder() const = 0;
    virtual void getName(FString& out) const = 0;
    // The name paths and comparisons use.
    virtual void getDisplayName(FString& out) const = 0;
    virtual void setName(const char* name) = 0;
    virtual int64 getOffset() const = 0;
    virtual int64 getStoredSize() const = 0;
    // The size of the content when read.
    virtual int64 getSize() const = 0;

    // Same kind and display names equal without regard to case.
    bool isEqual(const CmObject* other) const override;
    // Folders before files, then display names without regard to case.
    int32 compare(const CmObject* other) const override;

    // Takes over the caller's reference.
    void addChild(FFileArchiveNode* child);
    // Unlinks the child and releases the list's reference.
    bool removeChild(FFileArchiveNode* child);
    FFileArchiveNode* getParent() const { return parent; }
    const CmILinkedList& getChildren() const { return children; }
    FFileArchiveNode* firstChild() const;
    FFileArchiveNode* nextSibling() const;

    int32 getFlags() const { return flags; }
    bool hasFlag(int32 flag) const { return (flags & flag) != 0; }
    void setFlag(int32 flag) { flags |= flag; }
    void clearFlag(int32 flag) { flags &= ~flag; }
    // The outside file (borrowed), or null.
    FPath* getOutsideFile() const { return outsideFile; }
    // Holds a reference to file; null clears it.
    void setOutsideFile(FPath* file);

private:
    FFileArchiveNode* parent = nullptr;
    CmILinkedList children;
    int32 flags = 0;
    FPath* outsideFile = nullptr;
};
