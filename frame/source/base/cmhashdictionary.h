// CmHashDictionary: a map over a hash table of associations, hashed by key
// (10 buckets unless the creator chooses). Iteration follows the buckets.
#pragma once

#include "base/cmassociation.h"
#include "base/cmhashtable.h"

class CmHashDictionary : public CmDictionaryProtocol<CmHashTable> {
    CM_DECLARE_CLASS(CmHashDictionary, CmHashTable)

    using CmDictionaryProtocol::CmDictionaryProtocol;
    CmHashDictionary() = default;
    CmHashDictionary(const CmHashDictionary& other) = default;
    ~CmHashDictionary() override;
};
