#include "services/uobjectfilter.h"

const char* UObjectFilter::getSourceClass() const { return sourceClass.text(); }

const char* UObjectFilter::getTargetClass() const { return targetClass.text(); }

bool UObjectFilter::canConvert(CmObject*) { return false; }

CmObject* UObjectFilter::convert(CmObject*) { return nullptr; }
