#include "base/ftree.h"

CM_DEFINE_CLASS(FTree)

FNode* FTree::getRoot() const { return nullptr; }
