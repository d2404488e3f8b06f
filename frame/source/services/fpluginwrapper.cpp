// FPluginWrapper: when a wrapper applies to a plug-in object.
#include "services/fpluginwrapper.h"

bool FPluginWrapper::appliesTo(const char* componentCategory, Orvanta::FUnknown* object) const {
    if (!category.isEmpty() && category.compare(componentCategory, 0) == 0) return true;
    return answersInterface(object);
}

bool FPluginWrapper::answersInterface(Orvanta::FUnknown* object) const {
    if (!object || !interfaceID.isValid()) return false;
    void* answer = nullptr;
    if (object->queryInterface(interfaceID.toTUID(), &answer) != kResultOk || !answer) return false;
    static_cast<Orvanta::FUnknown*>(answer)->release();
    return true;
}
