// Values that fire commands.
#include "commands/gcommandvalue.h"

#include "commands/gcommandmanager.h"

CM_DEFINE_CLASS(GCommandValue)

GCommandValue::GCommandValue(GCommand* command) {
    if (command) setTarget(command, 0, false);
}

GCommandValue::GCommandValue(const char* category, const char* name)
    : GCommandValue(GCommandManager::instance().findCommand(category, name)) {}

GCommand* GCommandValue::getCommand() const {
    CmObject* object = getTarget();
    return object && object->isTypeOf("GCommand") ? static_cast<GCommand*>(object) : nullptr;
}
