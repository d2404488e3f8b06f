// FNode, the named node of the system's trees: categories, styles, XML
// descriptions, plug-ins, presets and devices are trees of FNodes or of
// classes derived from them. A node has an id that is unique among its
// siblings, a parent link (no reference counted through it) and an ordered
// list of children, each of which it holds exactly one reference to.
//
// Ids compare by the calling thread's case flag (mode 0), so with the flag
// cleared "Track" and "track" clash. Nodes are found by id, by a path of ids
// separated by backslashes below a node, or by index.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"

class CmArray;
class CmContainer;

class FNode : public CmObject {
    CM_DECLARE_CLASS(FNode, CmObject)

public:
    FNode() = default;
    // Links parent without entering this node in its children, and takes id
    // made unique among parent's current children.
    FNode(const char* id, FNode* parent);
    // The id and the parent link; the copy has no children.
    FNode(const FNode& other);
    FNode& operator=(const FNode&) = delete;
    // Releases the children as removeAllChildren does.
    ~FNode() override;

    virtual bool hasSameId(const FNode* other) const;
    virtual const FString& getId() const;
    // name (null counts as empty) as the id, or "name 2", "name 3" ... when a
    // sibling has it already. Without a parent an empty name changes nothing.
    virtual void setUniqueId(const char* name);
    // The ids from below the root (or below stop) down to this node, joined
    // by backslashes; empty for the root and for stop itself. Always true.
    virtual bool getPath(Orvanta::String& out, const FNode* stop) const;
    // The first child with the id, or else with the id the name is a
    // translation of; null when none.
    virtual FNode* findChild(const char* name) const;
    virtual FNode* getParent() const;
    virtual int32 countChildren() const;
    // Null outside 0..countChildren-1.
    virtual FNode* childAt(int32 index) const;
    // Takes over the caller's reference; a child already held changes
    // nothing (true). Its id is made unique among the children.
    virtual bool addChild(FNode* child);
    // The same at index (negative: at the end), without the test whether the
    // child is held already.
    virtual bool insertChild(FNode* child, int32 index);
    // Hands the node's reference back to the caller; false when not a child.
    virtual bool removeChild(FNode* child);
    virtual int32 indexOfChild(const FNode* child) const;
    // Releases every child, from the last to the first; a child that lives
    // on elsewhere no longer points here.
    virtual void removeAllChildren();
    // -1 without a parent.
    virtual int32 indexInParent() const;

    // The first child with exactly this id (mode 0), without translation.
    FNode* lookupChild(const char* name) const;
    bool hasChild(const char* name) const { return lookupChild(name) != nullptr; }
    // Follows a backslash path below this node; a null or empty path gives
    // this node when selfWhenEmpty is set, else null.
    FNode* findChildByPath(const char* path, bool selfWhenEmpty) const;
    // Sets the parent link; the id is made unique when parent has a child
    // with it.
    bool setParent(FNode* parent);
    // Adds this node (when asked), then for each child its descendants (when
    // recursive) and the child itself.
    void collectNodes(CmContainer* container, bool recursive, bool includeSelf);
    // Renames the later of two children with the same id (letters only, then
    // made unique); false when any pair was found.
    bool checkUniqueChildIds();
    // Whether this node is on node's parent chain.
    bool isAncestorOf(const FNode* node) const;
    // 1 for a node that never had children; else the sum over its children.
    int32 countLeaves() const;

    // The id under "IDString", the children queued under "Children".
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

private:
    CmArray& childList();
    void releaseChildren();

    FString id;
    FNode* parent = nullptr;
    CmArray* children = nullptr;
};
