// CmStack, the last-in-first-out stack of CmObject pointers that tracks
// nesting (open XML elements while parsing or writing, and the like). It is a
// CmLinkedList whose head is the top; the ownership mode, iteration (from the
// top down) and the binary record are the list's. A stack written to an
// archive and read back has the same top.
#pragma once

#include "base/cmlinkedlist.h"

class CmStack : public CmLinkedList {
    CM_DECLARE_CLASS(CmStack, CmLinkedList)

public:
    CmStack() = default;
    // Takes other's mode and its elements, top first (clones in mode 1).
    CmStack(const CmStack& other) = default;

    // The object becomes the top (retained in mode 2); false for null.
    bool push(CmObject* object) { return prepend(object); }
    // Unlinks the top and hands it back unreleased, with the reference an
    // owning or retaining stack held; null when empty.
    CmObject* pop() { return removeFirst(); }
    // The top without a new reference; null when empty.
    CmObject* top() const { return at(0); }
};
