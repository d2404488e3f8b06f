// CmQueue: its class record; everything else is the list's.
#include "services/cmqueue.h"

CM_DEFINE_CLASS(CmQueue)
