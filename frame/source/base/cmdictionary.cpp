// CmDictionary: the class record and the reverse lookup by value.
#include "base/cmdictionary.h"

CM_DEFINE_CLASS(CmDictionary)

CmDictionary::~CmDictionary() = default;

CmObject* CmDictionary::keyForValue(const CmObject* value) const {
    std::unique_ptr<CmIterator> walk(newIterator());
    while (!walk->isDone()) {
        const auto* association = static_cast<const CmAssociation*>(walk->next());
        CmObject* stored = association->getValue();
        if (stored && stored->isEqual(value)) return association->getKey();
    }
    return nullptr;
}
