// UDelegatingController: each operation goes to the target, or answers the
// default when there is none.
#include "values/udelegatingcontroller.h"

void UDelegatingController::retain() {
    if (target) target->retain();
}

void UDelegatingController::release() {
    if (target) target->release();
}

CmObject* UDelegatingController::getObject() { return target ? target->getObject() : nullptr; }

int32 UDelegatingController::receiveMessage(FMessage* message) { return target ? target->receiveMessage(message) : 0; }

UValue* UDelegatingController::getValue(const char* name) { return target ? target->getValue(name) : nullptr; }

bool UDelegatingController::checkCondition(const char* name) { return target && target->checkCondition(name); }

IController* UDelegatingController::getController(const char* name) {
    return target ? target->getController(name) : nullptr;
}

UView* UDelegatingController::createView(FViewNode* element, UIDescription* description) {
    return target ? target->createView(element, description) : nullptr;
}

UView* UDelegatingController::viewCreated(UView* view, FViewNode* element) {
    return target ? target->viewCreated(view, element) : view;
}

void UDelegatingController::onTemplateCreated(UView* view, FViewNode* templateElement) {
    if (target) target->onTemplateCreated(view, templateElement);
}
