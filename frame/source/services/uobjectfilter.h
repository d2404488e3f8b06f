// UObjectFilter turns an object of one class into a new object of another
// (a native path into a URL, an audio event into a cluster, ...). Subsystems
// register their filters with the converter (UConverter). Main thread only.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"

class UObjectFilter : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(UObjectFilter, CmObject)

public:
    UObjectFilter(const char* sourceClass, const char* targetClass)
        : sourceClass(sourceClass), targetClass(targetClass) {}

    // The empty text when there is none.
    virtual const char* getSourceClass() const;
    virtual const char* getTargetClass() const;
    // Whether this very object can be converted; the base answers false.
    virtual bool canConvert(CmObject* object);
    // A new object of the target class made from object (the caller owns
    // it), or null; the base answers null.
    virtual CmObject* convert(CmObject* object);

private:
    FString sourceClass;
    FString targetClass;
};
