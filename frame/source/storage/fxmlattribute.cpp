// FXmlAttribute: the class record.
#include "storage/fxmlattribute.h"

CM_DEFINE_CLASS(FXmlAttribute)
