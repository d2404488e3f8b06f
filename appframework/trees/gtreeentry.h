// GTreeEntry, one node of a GTree: a title or a data object, a flag word and
// an owning list of child entries. An entry is itself a link of its parent's
// child list. The parent of the root entry is the tree; walking upwards stops
// at the first parent that is not an entry.
//
// Every operation is [main-thread].
#pragma once

#include "base/cmidlinkedlist.h"
#include "base/fstring.h"

class GTree;

class GTreeEntry : public CmIDLink {
    CM_DECLARE_CLASS(GTreeEntry, CmIDLink)

public:
    static constexpr int32 kVersion = 3;

    enum Flags : uint16 {
        kOwnsObject = 0x0001,
        kSorted = 0x0002,
        kMarked = 0x0004,  // free for informers
        kOpened = 0x0008,
        kExpanded = 0x0010,
        kMovable = 0x0020,
        kAcceptsDrop = 0x0040,
        kTransient = 0x0100,  // children read from the informer
        kFolder = 0x0200,
        kObserves = 0x0400,
        kPersistTransient = 0x0800,
        kMovedNotice = 0x1000,
        kRereadNotice = 0x2000,
    };
    static constexpr uint16 kCreatedFlags = kFolder | kAcceptsDrop | kMovable;

    // Flags 0x0260, row count -1, nothing else.
    GTreeEntry() = default;
    // Id 0, flags from the tree's, the tree as parent when parent is null;
    // takes or retains the object as the tree's flags say.
    GTreeEntry(GTree* tree, const char* title, CmObject* parent, CmObject* object);
    // Object, parent, name and flags; no children (they stay with the
    // original), id 0, row count -1, sort key 0.
    GTreeEntry(const GTreeEntry& other);
    GTreeEntry& operator=(const GTreeEntry&) = delete;
    ~GTreeEntry() override;

    // ---- fields ----------------------------------------------------------------------
    int32 getId() const { return id; }
    void setId(int32 value) { id = value; }
    CmObject* getObject() const { return object; }
    CmObject* getParent() const { return parent; }
    void setParent(CmObject* value) { parent = value; }
    // The parent when it is an entry, else null.
    GTreeEntry* getParentEntry() const;
    uint16 getFlags() const { return flags; }
    bool hasFlag(uint16 flag) const { return (flags & flag) != 0; }
    void setFlags(uint16 value) { flags = value; }
    void setFlag(uint16 flag, bool on) { flags = on ? uint16(flags | flag) : uint16(flags & ~flag); }
    int16 getRowCount() const { return rowCount; }
    void setRowCount(int16 value) { rowCount = value; }
    int16 getSortKey() const { return sortKey; }
    void setSortKey(int16 value) { sortKey = value; }
    // Absolute sort key minus one; -1 without a sort column.
    int32 getSortColumn() const;
    const CmIDLinkedList* getChildren() const { return children; }

    // Null when the entry has an object; else its name ("" when none).
    const char* getName() const;
    // Refused when the entry has an object.
    bool setName(const char* text);

    // ---- structure --------------------------------------------------------------------
    bool hasChildren() const { return children && children->size() > 0; }
    bool isBranch() const { return hasChildren() || hasFlag(kFolder); }
    GTreeEntry* firstChild() const;
    GTreeEntry* lastChild() const;
    GTreeEntry* nextSibling() const { return static_cast<GTreeEntry*>(getNext()); }
    GTreeEntry* previousSibling() const { return static_cast<GTreeEntry*>(getPrevious()); }
    int32 countChildren(bool recursive) const;
    int32 countFolders(bool recursive) const;
    int32 countObjects(bool recursive) const;
    // By CmObject::isEqual.
    bool containsObject(const CmObject* candidate, bool recursive) const;
    bool containsEntry(const GTreeEntry* entry, bool recursive) const;
    // A direct child holding this very object.
    GTreeEntry* findChildByObject(const CmObject* candidate) const;
    // Number of entry ancestors (0 for the root).
    int32 getDepth() const;
    // The first ancestor that is a tree.
    GTree* getTree() const;
    void invalidateRowCount();

    // ---- changes ----------------------------------------------------------------------
    // A new numbered child at index (-1: sorted place or end); null on failure.
    GTreeEntry* insertNewChild(GTree* tree, const char* title, CmObject* childObject, int32 index);
    // The list takes over one reference of child. Index 0..count, or -1 for the
    // sorted place in a sorted entry, else the end.
    bool addChild(GTree* tree, GTreeEntry* child, int32 index);
    bool insertSorted(GTree* tree, GTreeEntry* child);
    void resortChild(GTree* tree, GTreeEntry* child);
    // Unlinks and releases child; drops the list when it empties.
    bool removeChild(GTreeEntry* child);
    void discardChildren();
    void sortChildren(GTree* tree);
    void reverseChildren();

    // ---- CmObject ---------------------------------------------------------------------
    bool isEqual(const CmObject* other) const override;
    void update(CmObject* changedObject, int32 code) override;
    // Object, uint16 flags, int32 child count and children, name, int32 id.
    bool write(FArchive* archive) const override;
    // Changes nothing unless the whole record reads.
    bool read(FArchive* archive) override;
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

    static constexpr const char* kDataObjectKey = "DataObject";
    static constexpr const char* kFlagsKey = "Flags";
    static constexpr const char* kNameKey = "Name";
    static constexpr const char* kSubEntriesKey = "SubEntries";
    static constexpr const char* kIdKey = "ID";

private:
    friend class GTree;

    CmIDLinkedList& ensureChildren();
    // Takes child out of the list without releasing it.
    void unlinkChild(GTreeEntry* child);
    bool writesChildren() const;
    void observeObject(bool on);
    // Applies a fully read record: takes object and children over.
    void adopt(CmObject* newObject, uint16 newFlags, CmIDLinkedList* newChildren, const char* newName, int32 newId);
    void dropTransientChildrenAfterRead();

    int32 id = 0;
    CmObject* object = nullptr;
    CmIDLinkedList* children = nullptr;  // owning; null without children
    CmObject* parent = nullptr;
    FString name;
    int16 rowCount = -1;
    uint16 flags = kCreatedFlags;
    int16 sortKey = 0;
};
