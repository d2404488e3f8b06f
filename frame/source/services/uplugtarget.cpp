// The plug-in target of host values.
#include "services/uplugtarget.h"

#include "base/fmessage.h"
#include "services/uvalue.h"

UPlugTarget::UPlugTarget(Orvanta::IValueTargetPlug* plug) : plug(plug) { plug->addRef(); }

UPlugTarget::~UPlugTarget() { plug->release(); }

void UPlugTarget::update(CmObject* changedObject, int32) {
    if (!changedObject || !changedObject->isTypeOf("UValue")) return;
    auto* value = static_cast<UValue*>(changedObject);
    plug->valueChanged(value, value->getTag());
}

int32 UPlugTarget::receiveMessage(FMessage* message) {
    if (!message) return 0;
    const bool begin = message->hasId("BeginEdit");
    if (!begin && !message->hasId("EndEdit")) return 0;
    CmObject* object = message->getCmObject("Value");
    if (!object || !object->isTypeOf("UValue")) return 1;
    Orvanta::IValueEditTarget* editor = nullptr;
    if (plug->queryInterface(Orvanta::IValueEditTarget::iid.toTUID(), reinterpret_cast<void**>(&editor)) !=
            kResultOk ||
        !editor)
        return 1;
    auto* value = static_cast<UValue*>(object);
    if (begin)
        editor->beginEditValue(value);
    else
        editor->endEditValue(value);
    editor->release();
    return 1;
}
