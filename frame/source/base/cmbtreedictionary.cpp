// CmBTreeDictionary: the class record.
#include "base/cmbtreedictionary.h"

CM_DEFINE_CLASS(CmBTreeDictionary)

CmBTreeDictionary::~CmBTreeDictionary() = default;
