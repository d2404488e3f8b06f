// GTreeInformer, what stands between one GTree and the views that show it: it
// answers every question that depends on the tree's objects (titles, icons,
// folders, children, consent to edits, order), carries the model side of
// removals and moves, keeps the list of views and their common look, and
// tells the views when an entry changed (updateEntry).
//
// The informer holds a reference to its tree and becomes the tree's informer
// when the tree has none; going, it clears the tree's pointer. Browsers derive
// their own informers; the base answers with neutral defaults.
//
// GTreeObjectsInformer asks one GTreeObjectInfo per kind of object in turn.
//
// Views are CmObjects that hear of changes through CmObject::update (the
// entry and a code: 0 changed, 256 children changed, 512 re-read, 768 both).
// What the informer needs of them besides, their selection and their window,
// they offer through GTreeInformerView.
//
// Every operation is [main-thread].
#pragma once

#include "base/cmlinkedlist.h"
#include "drawing/ubrush.h"
#include "drawing/ucolor.h"
#include "drawing/ufont.h"
#include "drawing/uscheme.h"

#include <array>
#include <functional>

class CmContainer;
class GTree;
class GTreeEntry;
class UDrawPort;
class URect;

// The side of a tree view the informer talks to.
class GTreeInformerView {
public:
    virtual ~GTreeInformerView() = default;
    // Calls visit with each selected entry, in the view's order.
    virtual void forEachSelectedEntry(const std::function<void(GTreeEntry*)>& visit) const = 0;
    virtual bool isWindowBusy() const = 0;
    virtual void setWindowBusy(bool busy) = 0;
    // Lays the window's content out anew.
    virtual void layoutWindow() = 0;
};

// The common look of a tree's views, from the scheme in use when it was made.
struct GTreeInformerLook {
    static constexpr int32 kColorCount = 9;

    // Takes the current scheme (retained) and loads from it.
    GTreeInformerLook();
    GTreeInformerLook(const GTreeInformerLook&) = delete;
    GTreeInformerLook& operator=(const GTreeInformerLook&) = delete;
    ~GTreeInformerLook();

    // The colours from the scheme (its colours are standard colour 0 while
    // there is no scheme); drops the stored brush and font.
    void load();

    std::array<UColor, kColorCount> colors;
    CmObject* closedFolderIcon = nullptr;  // not owned
    CmObject* openFolderIcon = nullptr;    // not owned
    UBrush* brush = nullptr;               // owned; null: the scheme's
    UFont* font = nullptr;                 // owned; null: the scheme's
    UScheme* scheme = nullptr;             // retained; null before any scheme exists
};

class GTreeInformer : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(GTreeInformer, CmObject)

public:
    enum Flags : uint32 {
        kNoTitleEditing = 0x1,
        kNoDragging = 0x2,
        kNoEditing = 0x4,
        kCopyPaste = 0x8,
        kSelectAcrossFolders = 0x10,
    };
    // Out flags of readChildren and readEntryChildren.
    enum ReadFlags : int32 { kInvertSorting = 0x1, kFinalOrder = 0x2 };
    // Codes of updateEntry.
    enum UpdateCode : int32 { kEntryChanged = 0, kChildrenChanged = 256, kReread = 512 };

    GTreeInformer() = default;
    // Retains the tree and attaches to it when it has no informer yet.
    GTreeInformer(GTree* tree, uint32 flags);
    GTreeInformer(const GTreeInformer&) = delete;
    GTreeInformer& operator=(const GTreeInformer&) = delete;
    ~GTreeInformer() override;

    // ---- questions about objects --------------------------------------------------------
    virtual const char* getTitle(CmObject* object);
    virtual bool renameEntry(GTreeEntry* entry, const char* text);
    // Out bitmap null unless given; answers 1 when one was given.
    virtual int32 getIcon(CmObject* object, bool open, CmObject*& bitmap);
    virtual bool getEntryIcon(GTreeEntry* entry, bool open, CmObject*& bitmap);
    virtual bool drawCell(GTreeEntry* entry, UDrawPort* port, const URect& rect, int32 column, int32 row);
    virtual bool initColumns(CmObject* object, CmObject* columnList, bool folderForm);
    virtual bool isSelectColumn(int32 column);
    virtual bool openEntry(GTreeEntry* entry, const URect& rect, int32 column, CmObject* viewer, int32 reason);
    virtual bool commitCellEdit(GTreeEntry* entry, int32 column, CmObject* value, const URect& frame);
    virtual bool isFolder(CmObject* object, GTreeEntry* parent);
    virtual bool acceptEntry(GTreeEntry* entry);
    // Both append the child objects to list (retained) and may set ReadFlags.
    virtual bool readChildren(CmObject* object, CmContainer& list, int32& outFlags);
    virtual bool readEntryChildren(GTreeEntry* entry, CmContainer& list, int32& outFlags);
    // -1: no answer, the tree reads the folder to find out.
    virtual int32 hasChildren(CmObject* object, bool foldersOnly);
    virtual bool canInsertObjects(CmContainer* objects, GTreeEntry* parent);
    virtual bool removeObjects(CmContainer* objects, CmObject* parentObject);
    virtual bool moveObjects(CmContainer* objects, CmObject* oldParent, CmObject* newParent);
    // 0 not handled, 1 handled, anything else refused.
    virtual int32 removeEntries(CmContainer* entries);
    virtual bool dropObjects(CmContainer* objects, GTreeEntry* target);
    virtual bool getObjectsToInsert(CmContainer* objects, CmContainer& out);
    // dragged null: anything.
    virtual bool acceptsDrop(CmObject* dragged, CmObject* target);
    virtual bool canRemove(CmObject* object, bool isChild);
    virtual bool canRename(CmObject* object);
    virtual int32 getTreeColumn();
    virtual bool clickExpander(GTreeEntry* entry);
    // Branches first, then titles without regard to case.
    virtual int32 compareEntries(const GTreeEntry* a, const GTreeEntry* b);
    virtual void saveSelection(CmObject* selection, CmContainer& list);
    virtual CmObject* saveCurrentEntry(GTreeEntry* entry);
    virtual GTreeEntry* restoreCurrentEntry(GTreeEntry* folder, CmObject* token);
    virtual void restoreSelection(GTreeEntry* folder, CmObject* selection, CmContainer& saved);
    virtual void hoverEntry(GTreeEntry* entry, int32 row, int32 column);
    virtual CmObject* getTargetObject(CmObject* object);
    virtual GTree* getTree();
    virtual void selectionChanged(CmObject* viewer);

    // ---- views ---------------------------------------------------------------------------
    // Tells the views that an entry (or the entry of an object) changed.
    void updateEntry(CmObject* entryOrObject, bool childrenChanged, bool reread);
    // Adds the selected entries (or, with objectsWanted, their target
    // objects) of every view, or of onlyView, once each; true when out grew.
    bool collectSelection(CmContainer& out, bool objectsWanted, CmObject* onlyView = nullptr);
    // Views are not owned; each adds itself and removes itself when it goes.
    void addView(CmObject* view);
    void removeView(CmObject* view);
    CmObject* getView(int32 index) const;
    int32 countViews() const { return views.size(); }
    GTreeEntry* getDropTarget() const { return dropTarget; }
    void setDropTarget(GTreeEntry* entry) { dropTarget = entry; }
    uint32 getFlags() const { return flags; }

    // From entry upwards, the first object of (or derived from) the class.
    CmObject* findObjectOfClass(GTreeEntry* entry, const char* className) const;
    CmObject* findAncestorObject(const CmObject* object, const char* className);

    // ---- look ----------------------------------------------------------------------------
    const GTreeInformerLook& getLook() const { return look; }
    void setFolderIcons(CmObject* closed, CmObject* open);
    void setBrush(const UBrush& brush);
    void setBrushColor(int32 standardColor);
    void setFont(const UFont& font);
    // The stored brush, else the scheme's brush 28; null when there is neither.
    const UBrush* getBrush() const;
    // The stored font, else the scheme's font 9, copied into one font shared
    // by every informer; in look colour 8 while a selected entry is drawn.
    UFont* getFont() const;
    void loadLook() { look.load(); }

    // Set by the views while they draw a selected entry.
    static void setDrawingSelected(bool on);
    static bool isDrawingSelected();

protected:
    // Leaves its tree: clears the tree's pointer when it points here, releases the tree.
    void detachTree();

    GTree* tree = nullptr;  // retained
    GTreeEntry* dropTarget = nullptr;
    uint32 flags = 0;
    CmLinkedList views;  // not owned
    GTreeInformerLook look;

private:
    void notifyViews(GTreeEntry* entry, int32 code);
};

class GTreeObjectInfo;

class GTreeObjectsInformer : public GTreeInformer {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(GTreeObjectsInformer, GTreeInformer)

public:
    GTreeObjectsInformer() { infos.setOwnership(CmContainer::kOwned); }
    GTreeObjectsInformer(GTree* tree, uint32 flags) : GTreeInformer(tree, flags) {
        infos.setOwnership(CmContainer::kOwned);
    }
    ~GTreeObjectsInformer() override;

    // Takes over the caller's reference; null is ignored.
    virtual void addObjectInfo(GTreeObjectInfo* info);

    const char* getTitle(CmObject* object) override;
    bool renameEntry(GTreeEntry* entry, const char* text) override;
    int32 getIcon(CmObject* object, bool open, CmObject*& bitmap) override;
    bool getEntryIcon(GTreeEntry* entry, bool open, CmObject*& bitmap) override;
    bool drawCell(GTreeEntry* entry, UDrawPort* port, const URect& rect, int32 column, int32 row) override;
    bool initColumns(CmObject* object, CmObject* columnList, bool folderForm) override;
    bool openEntry(GTreeEntry* entry, const URect& rect, int32 column, CmObject* viewer, int32 reason) override;
    bool commitCellEdit(GTreeEntry* entry, int32 column, CmObject* value, const URect& frame) override;
    bool isFolder(CmObject* object, GTreeEntry* parent) override;
    bool acceptEntry(GTreeEntry* entry) override;
    bool readChildren(CmObject* object, CmContainer& list, int32& outFlags) override;
    int32 hasChildren(CmObject* object, bool foldersOnly) override;
    bool canRename(CmObject* object) override;

private:
    // True at the first info for which ask answers true.
    bool anyInfo(const std::function<bool(GTreeObjectInfo*)>& ask) const;

    CmLinkedList infos;  // owning
};

class GTreeObjectInfo : public GTreeInformer {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(GTreeObjectInfo, GTreeInformer)

public:
    GTreeObjectInfo() = default;
    // Not a reference: the owner owns the info.
    explicit GTreeObjectInfo(GTreeObjectsInformer* owner) : owner(owner) {}

    GTree* getTree() override;
    GTreeObjectsInformer* getOwner() const { return owner; }
    void setOwner(GTreeObjectsInformer* value) { owner = value; }

private:
    GTreeObjectsInformer* owner = nullptr;
};
