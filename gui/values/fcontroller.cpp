// FController: the plug-in view of a controller.
#include "values/fcontroller.h"

#include "services/uvalue.h"

tresult FController::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IHostController::iid.matches(id)) {
        incRef();
        *obj = static_cast<Orvanta::IHostController*>(&hostFace);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

Orvanta::FUnknown* FController::getPlugValue(const char* name) {
    UValue* value = getValue(name);
    return value ? UValue::getPlugInterface(value) : nullptr;
}
