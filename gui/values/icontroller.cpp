// IController: the defaults of the optional operations.
#include "values/icontroller.h"

int32 IController::receiveMessage(FMessage*) { return 0; }

bool IController::checkCondition(const char*) { return false; }

IController* IController::getController(const char*) { return nullptr; }

UView* IController::createView(FViewNode*, UIDescription*) { return nullptr; }

UView* IController::viewCreated(UView* view, FViewNode*) { return view; }

void IController::onTemplateCreated(UView*, FViewNode*) {}
