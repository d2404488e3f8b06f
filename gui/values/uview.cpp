// The view base: idle calls through the controller.
#include "values/uview.h"

#include "values/ucontroller.h"

UView::~UView() {
    if (UController::instance) UController::instance->forgetView(this);
}

void UView::setWantsIdle(bool wants) {
    if (UController::instance) UController::instance->setWantsIdle(this, wants);
}

void UView::onIdle(int32) {}
