// CmStack: its class record; everything else is the list's.
#include "services/cmstack.h"

CM_DEFINE_CLASS(CmStack)
