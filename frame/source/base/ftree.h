// FTree, the small base of the tree objects that hold a root node (the XML
// description trees, the plug-in and preset trees); each kind keeps its root
// in a field of its own and answers it through getRoot.
#pragma once

#include "base/cmobject.h"

class FNode;

class FTree : public CmObject {
    CM_DECLARE_CLASS(FTree, CmObject)

public:
    FTree() = default;

    // The root node; a plain tree has none.
    virtual FNode* getRoot() const;
};
