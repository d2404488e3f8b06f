// FViewComponent's class record.
#include "services/fviewcomponent.h"

CM_DEFINE_CLASS(FViewComponent)
