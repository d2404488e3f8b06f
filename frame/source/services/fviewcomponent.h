// FViewComponent describes one view that can be built for objects of a class:
// its name ("Audio Track Inspector View"), the class of the objects it shows
// ("MAudioTrackEvent"), its kind ("Inspector View", "Editor Window", ...) and
// the function that builds it.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"

class FViewComponent : public CmObject {
    CM_DECLARE_CLASS(FViewComponent, CmObject)

public:
    // A new view for object, or null.
    using CreateFunction = CmObject* (*)(CmObject* object, CmObject* context);

    FViewComponent() = default;
    FViewComponent(const char* objectClass, const char* kind, const char* viewName, CreateFunction create)
        : viewName(viewName), objectClass(objectClass), kind(kind), create(create) {}
    FViewComponent(const FViewComponent& other) = default;

    // Null when there is no create function.
    CmObject* createView(CmObject* object, CmObject* context) const {
        return create ? create(object, context) : nullptr;
    }

    const FString& getViewName() const { return viewName; }
    const FString& getObjectClass() const { return objectClass; }
    const FString& getKind() const { return kind; }

private:
    FString viewName;
    FString objectClass;
    FString kind;
    CreateFunction create = nullptr;
};
