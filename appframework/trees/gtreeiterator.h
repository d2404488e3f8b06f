// GTreeIterator, the depth-first pre-order walk over a GTree (an entry before
// its children), forwards and backwards, filtered by its flags. A plain value
// record; the parent stack gives the depth of the current entry.
//
// Every operation is [main-thread].
#pragma once

#include "services/cmstack.h"

class GTree;
class GTreeEntry;

class GTreeIterator {
public:
    enum Flags : uint32 {
        kPassAlong = 0x01,  // no effect here
        kFoldersOnly = 0x02,
        kObjectsOnly = 0x04,
        kDescend = 0x08,
        kExpandedOnly = 0x10,
        kAskInformer = 0x20,
    };

    // From the root, the root being the first candidate.
    GTreeIterator(const GTree* tree, uint32 flags);
    // Below entry only, starting at its first child.
    GTreeIterator(const GTree* tree, GTreeEntry* entry, uint32 flags);

    bool done() const { return entry == nullptr; }
    GTreeEntry* current() const { return entry; }
    // Both answer the current entry, then move on.
    GTreeEntry* next();
    GTreeEntry* previous();
    void first();
    void last();
    int32 getDepth() const { return parents.size(); }

private:
    bool accepts(GTreeEntry* candidate) const;
    bool descendsInto(GTreeEntry* candidate) const;
    void stepForward();
    void stepBackward();
    // Pushes entry and its last children while the walk may go down.
    GTreeEntry* lastDescendant(GTreeEntry* from);
    GTreeEntry* popParent();

    GTreeEntry* entry = nullptr;
    const GTree* tree;
    uint32 flags;
    CmStack parents;
    GTreeEntry* start;
    bool startAtChildren;
};
