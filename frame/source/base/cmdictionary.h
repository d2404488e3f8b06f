// CmDictionary: a map kept in insertion order, over a doubly linked list of
// associations. Key lookups walk the list and ask each stored association
// whether it is equal to the probe.
#pragma once

#include "base/cmassociation.h"
#include "base/cmdlinkedlist.h"

class CmDictionary : public CmDictionaryProtocol<CmDLinkedList> {
    CM_DECLARE_CLASS(CmDictionary, CmDLinkedList)

    CmDictionary() = default;
    CmDictionary(const CmDictionary& other) = default;
    ~CmDictionary() override;

    // The key of the first association whose value is equal to value; null when none.
    CmObject* keyForValue(const CmObject* value) const;
};
