// FScriptObject, the base of every host object that scripts can see. It is a
// CmObject and an Orvanta::IScriptObject at once. By default it knows no
// methods, and it keeps properties only once a subclass gives it a property
// list: integers, floats, texts and objects stored by identifier.
#pragma once

#include "base/cmorderedarray.h"
#include "base/fattributelist.h"
#include "services/iscriptobject.h"

#include <memory>

class FScriptObject : public CmObject, public Orvanta::IScriptObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FScriptObject, CmObject)

public:
    using PropertyList = FAttributeList<FIntIDAttribute, uint32, CmOrderedArray>;

    FScriptObject() = default;
    FScriptObject(const FScriptObject&) = delete;
    FScriptObject& operator=(const FScriptObject&) = delete;
    ~FScriptObject() override;

    // [any-thread] Answers IScriptObject with a reference, else as CmObject.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(CmObject)

    // Stores integers, floats, texts (copied; empty for null) and objects (a
    // foreign object is wrapped, holding a reference of its own; null removes
    // the property); other types are accepted and ignored. Not handled
    // without a property list.
    tresult setProperty(int32 id, const FVariantValue& value) override;
    // The stored value, texts and objects pointed at, not owned. Not handled
    // without a property list or a property of that identifier.
    tresult getProperty(int32 id, FVariantValue& out) override;
    // Not handled: no methods.
    tresult invoke(int32 methodId, const FScriptArguments& arguments, FVariantValue& result) override;
    // None.
    const FScriptClassDescription* getClassDescription() override { return nullptr; }

protected:
    // Gives the object its property list (kept when it has one).
    void makePropertyList();

private:
    std::unique_ptr<PropertyList> properties;
};
