#include "commands/gurlentry.h"

CM_DEFINE_CLASS(GUrlEntry)
