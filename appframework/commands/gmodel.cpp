#include "commands/gmodel.h"

CM_DEFINE_CLASS(GModel)
