// UDelegatingController forwards every controller operation to one target,
// which it neither retains nor releases. Views and setting objects take it as
// a further base to present another controller; without a target it answers
// as a controller that knows nothing.
#pragma once

#include "values/icontroller.h"

class UDelegatingController : public IController {
public:
    explicit UDelegatingController(IController* target = nullptr) : target(target) {}

    // No retain, no release.
    void setTarget(IController* newTarget) { target = newTarget; }
    IController* getTarget() const { return target; }

    void retain() override;
    void release() override;
    CmObject* getObject() override;
    int32 receiveMessage(FMessage* message) override;
    UValue* getValue(const char* name) override;
    bool checkCondition(const char* name) override;
    IController* getController(const char* name) override;
    UView* createView(FViewNode* element, UIDescription* description) override;
    UView* viewCreated(UView* view, FViewNode* element) override;
    void onTemplateCreated(UView* view, FViewNode* templateElement) override;

private:
    IController* target;
};
