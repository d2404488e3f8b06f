// CmBTreeDictionary: a map kept in ascending key order, over a B-tree of
// associations (order 3 unless the creator chooses); lookups descend the tree
// by the keys' compare.
#pragma once

#include "base/cmassociation.h"
#include "base/cmbtree.h"

class CmBTreeDictionary : public CmDictionaryProtocol<CmBTree> {
    CM_DECLARE_CLASS(CmBTreeDictionary, CmBTree)

    using CmDictionaryProtocol::CmDictionaryProtocol;
    CmBTreeDictionary() = default;
    CmBTreeDictionary(const CmBTreeDictionary& other) = default;
    ~CmBTreeDictionary() override;
};
