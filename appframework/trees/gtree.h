// GTree, the generic tree model behind the browsers: a root GTreeEntry and
// the operations that insert, remove, move, sort, read folders, find entries
// and store the tree. Whatever depends on the meaning of the objects (titles,
// folders, children, consent to edits, order) is asked of the tree's
// informer. The informer holds a reference to the tree; the tree only points
// at the informer, and the informer clears that pointer when it goes.
//
// GContainerTree is the same tree under a class name of its own.
// GTreeFilter picks entries for collectEntries.
//
// Every operation is [main-thread].
#pragma once

#include "trees/gtreeentry.h"

#include <functional>
#include <vector>

class CmContainer;
class GTreeInformer;

class GTreeFilter {
public:
    virtual ~GTreeFilter() = default;
    virtual bool accept(GTreeEntry* entry) = 0;
};

// Trees have no clone: a copy would share the root entry, whose parent can
// name only one tree.
class GTree : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS(GTree, CmObject)

public:
    static constexpr int32 kVersion = 2;

    enum Flags : uint32 {
        kTakeObjects = 0x01,
        kRetainObjects = 0x02,
        kSortNew = 0x04,
        kObserveObjects = 0x08,
        kPersistTransient = 0x10,
        kModified = 0x100,
    };

    // Flags 0, a root without title or object, no informer.
    GTree();
    GTree(const char* title, CmObject* object, uint32 flags);
    GTree(const GTree&) = delete;
    GTree& operator=(const GTree&) = delete;
    ~GTree() override;

    GTreeEntry* getRoot() const { return root; }
    uint32 getFlags() const { return flags; }
    bool hasFlag(uint32 flag) const { return (flags & flag) != 0; }
    void setFlags(uint32 value) { flags = value; }
    bool isModified() const { return hasFlag(kModified); }
    void setModified(bool on) { flags = on ? (flags | kModified) : (flags & ~uint32(kModified)); }
    int32 getLastId() const { return lastId; }
    // The next identifier, kept as the last one.
    int32 takeNextId() { return ++lastId; }

    void setRootObject(CmObject* object);
    // Takes the other's root, identifiers and flags; the other keeps no root.
    void takeOver(GTree* other);
    // Not a reference.
    void setInformer(GTreeInformer* newInformer) { informer = newInformer; }
    GTreeInformer* getInformer() const { return informer; }

    // The name of an entry without object, else the informer's title (null without one).
    const char* getTitle(const GTreeEntry* entry) const;
    // Titles from below upTo (or the root) down to entry, joined by separator.
    bool getPath(const GTreeEntry* entry, Orvanta::String& out, char separator, const GTreeEntry* upTo = nullptr) const;

    // ---- inserting -------------------------------------------------------------------
    GTreeEntry* insert(GTreeEntry* parent, CmObject* object, const char* title, int32 index);
    GTreeEntry* insertTitled(GTreeEntry* parent, const char* title, int32 index);
    bool insertObjects(GTreeEntry* parent, CmContainer* objects);
    // Clears the entry's folder flag when the informer says its object is no folder.
    void applyFolderTest(GTreeEntry* parent, GTreeEntry* entry) const;
    // The list takes over one reference of entry; the tree is not marked modified.
    bool addEntry(GTreeEntry* parent, GTreeEntry* entry, int32 index);

    // ---- removing and moving -----------------------------------------------------------
    bool removeEntry(GTreeEntry* entry);
    // All of one parent, or nothing.
    bool removeEntries(const std::vector<GTreeEntry*>& entries);
    bool removeObject(const CmObject* object);
    bool removeEntryOf(const CmObject* object);
    void removeAll();
    bool moveEntry(GTreeEntry* entry, GTreeEntry* target);
    bool moveEntries(const std::vector<GTreeEntry*>& entries, GTreeEntry* target);
    bool canRemove(GTreeEntry* entry, bool isChild) const;
    bool canMove(GTreeEntry* entry, GTreeEntry* target) const;
    bool canDropOn(GTreeEntry* target, CmObject* dragged) const;

    // ---- folders ------------------------------------------------------------------------
    bool readFolder(GTreeEntry* entry);
    bool refreshFolder(GTreeEntry* entry);
    bool setExpanded(GTreeEntry* entry, bool expanded);
    bool setOpened(GTreeEntry* entry, bool opened);
    virtual bool hasSubEntries(GTreeEntry* entry, bool foldersOnly);
    void readAllFolders();
    void expandAll(bool expanded);
    void discardTransientChildren();

    // ---- order --------------------------------------------------------------------------
    void sortAll();
    // Below 0, 0 or above 0; see the informer for entries with objects.
    int32 compareEntries(const GTreeEntry* a, const GTreeEntry* b) const;

    // ---- lookups ------------------------------------------------------------------------
    GTreeEntry* findEntry(const CmObject* object) const;
    GTreeEntry* findEntryOf(const CmObject* object) const;
    GTreeEntry* findEntryById(int32 id) const;
    GTreeEntry* findParentEntry(const CmObject* object) const;
    bool containsObject(const CmObject* object) const;
    GTreeEntry* findEntryByPath(const char* path, char separator, GTreeEntry* start = nullptr, bool noRead = false);
    bool collectEntries(GTreeFilter& filter, CmContainer& out) const;
    void collectSelectedEntries(CmContainer& out) const;

    int32 countEntries(uint32 iteratorFlags) const;
    GTreeEntry* entryAt(int32 index, uint32 iteratorFlags) const;
    CmObject* objectAt(int32 index, uint32 iteratorFlags) const;
    int32 indexOfEntry(const GTreeEntry* entry, uint32 iteratorFlags) const;
    int32 indexOfObject(const CmObject* object, uint32 iteratorFlags) const;
    void invalidateRowCounts();

    // ---- persistence --------------------------------------------------------------------
    // The root (null while its children are transient), uint32 flags.
    bool write(FArchive* archive) const override;
    bool read(FArchive* archive) override;
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

    static constexpr const char* kRootKey = "Root";
    static constexpr const char* kFlagsKey = "Flags";

private:
    // Every entry an iteration with flags visits, until visit answers false.
    void forEachEntry(uint32 iteratorFlags, const std::function<bool(GTreeEntry*)>& visit) const;
    GTreeEntry* firstEntryWhere(uint32 iteratorFlags, const std::function<bool(GTreeEntry*)>& test) const;
    void replaceRoot(GTreeEntry* newRoot);
    void recomputeLastId();
    // Reads a folder that was not read yet before an informed move into it.
    void readMoveTarget(GTreeEntry* target);
    bool informerAgreesToMove(const std::vector<CmObject*>& objects, GTreeEntry* parent, GTreeEntry* target);
    static bool shareOneParent(const std::vector<GTreeEntry*>& entries, GTreeEntry*& parent);

    uint32 flags = 0;
    int32 lastId = 0;
    GTreeEntry* root = nullptr;  // owned
    GTreeInformer* informer = nullptr;
};

class GContainerTree : public GTree {
    CM_DECLARE_ABSTRACT_CLASS(GContainerTree, GTree)

public:
    using GTree::GTree;
    GContainerTree() = default;
};
