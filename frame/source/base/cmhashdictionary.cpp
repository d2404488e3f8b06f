// CmHashDictionary: the class record.
#include "base/cmhashdictionary.h"

CM_DEFINE_CLASS(CmHashDictionary)

CmHashDictionary::~CmHashDictionary() = default;
