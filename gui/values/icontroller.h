// IController, what a piece of GUI is built for: the views and the GUI
// description loader ask it by name for the values controls show and edit,
// named conditions, sub-controllers and custom views, and let it adjust or
// drop every view made from a description.
//
// Holders call retain when they take a controller and release when they drop
// it; controllers whose lifetime is covered otherwise ignore both. Every
// operation is [main-thread].
#pragma once

#include "base/ftypes.h"

class CmObject;
class FMessage;
class FViewNode;
class UIDescription;
class UValue;
class UView;

class IController {
public:
    virtual ~IController() = default;

    virtual void retain() {}
    virtual void release() {}
    // The object behind the controller (a view without a name takes its
    // class name); null by default.
    virtual CmObject* getObject() { return nullptr; }
    // 0: not handled.
    virtual int32 receiveMessage(FMessage* message);
    // The value of that name, borrowed; null when there is none.
    virtual UValue* getValue(const char* name) = 0;
    // Named conditions of descriptions ("canPlay", "largeDisplay").
    virtual bool checkCondition(const char* name);
    // A sub-controller ("inspector"), borrowed; null when there is none.
    virtual IController* getController(const char* name);
    // A view for an element the loader cannot build itself (a new
    // reference), or null.
    virtual UView* createView(FViewNode* element, UIDescription* description);
    // Called for every view built from an element before it is added: the
    // answer is added instead; null drops the view. The view by default.
    virtual UView* viewCreated(UView* view, FViewNode* element);
    // Called once a template has been instantiated into a view and sized.
    virtual void onTemplateCreated(UView* view, FViewNode* templateElement);
};

// The controller's retain and release under names of their own, for
// controllers that are also CmObjects, whose release already means the
// object's count.
class ICountedController : public IController {
public:
    void retain() final { retainController(); }
    void release() final { releaseController(); }

protected:
    virtual void retainController() = 0;
    virtual void releaseController() = 0;
};
