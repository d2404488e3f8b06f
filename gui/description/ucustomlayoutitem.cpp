// UCustomLayoutItem: its class record.
#include "description/ucustomlayoutitem.h"

CM_DEFINE_CLASS(UCustomLayoutItem)
