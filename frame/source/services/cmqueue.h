// CmQueue, a CmLinkedList under its own name for first-in-first-out use:
// callers append at the tail and take from the head (removeFirst). The
// ownership mode, iteration and the binary record are the list's.
#pragma once

#include "base/cmlinkedlist.h"

class CmQueue : public CmLinkedList {
    CM_DECLARE_CLASS(CmQueue, CmLinkedList)

public:
    CmQueue() = default;
    // Takes other's mode and its elements (clones in mode 1).
    CmQueue(const CmQueue& other) = default;
};
