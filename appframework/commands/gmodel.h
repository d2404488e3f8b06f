// GModel, the named model object of the application framework: the base of
// documents, preferences and the many objects that actions work on.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"

class GModel : public CmObject {
    CM_DECLARE_CLASS(GModel, CmObject)

public:
    // A null name gives the empty one.
    explicit GModel(const char* name = nullptr) : name(name) {}

    // A plain model keeps no modified state; documents do.
    virtual void setModified() {}
    virtual bool isModified() const { return false; }
    virtual void clearModified() {}

    const FString& getName() const { return name; }

protected:
    FString name;
};
