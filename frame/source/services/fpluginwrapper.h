// FPluginWrapper turns an object of a plug-in module into a host object. It
// applies to the components of one category, or to every plug-in object that
// answers one interface.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"

class CmDelegatingUnknown;
class FComponentDescription;

class FPluginWrapper : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(FPluginWrapper, CmObject)

public:
    // A new host object for the plug-in object held by instance, or null.
    // description is the component it came from, null when there is none.
    // instance stays the caller's: a wrapper that keeps it adds a reference.
    using WrapFunction = CmObject* (*)(CmDelegatingUnknown* instance, FComponentDescription* description);

    FPluginWrapper(const char* category, const Orvanta::FUID& interfaceID, WrapFunction wrap)
        : category(category), interfaceID(interfaceID), wrap(wrap) {}
    FPluginWrapper(const FPluginWrapper& other) = default;

    // For a component of the wrapper's category; else when the wrapper names a
    // valid interface and the object answers it.
    bool appliesTo(const char* componentCategory, Orvanta::FUnknown* object) const;
    // Whether object answers the wrapper's interface (none named: false).
    bool answersInterface(Orvanta::FUnknown* object) const;

    const FString& getCategory() const { return category; }
    const Orvanta::FUID& getInterfaceID() const { return interfaceID; }
    WrapFunction getWrapFunction() const { return wrap; }

private:
    FString category;
    Orvanta::FUID interfaceID;
    WrapFunction wrap;
};
