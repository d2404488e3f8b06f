// UBaseView: the controller and the name it lends.
#include "layout/ubaseview.h"

#include "values/icontroller.h"

UBaseView::~UBaseView() { setController(nullptr); }

void UBaseView::setController(IController* newController) {
    // Retain first: the new controller may be the present one.
    if (newController) newController->retain();
    if (controller) controller->release();
    controller = newController;
    if (!controller || !name.isEmpty()) return;
    if (const CmObject* object = controller->getObject()) name.assign(object->getClassName());
}
