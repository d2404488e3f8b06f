#include "services/fplugdefaults.h"

#include "storage/fxmlsettingsfiles.h"
#include "storage/hostclasses.h"

namespace {

Orvanta::FUnknown* createPlugDefaults() { return static_cast<Orvanta::IPlugDefaults*>(new FPlugDefaults); }

void registerPlugDefaults() { FHostClasses::registerClass(Orvanta::IPlugDefaults::iid.toTUID(), &createPlugDefaults); }

FDeferredRegistrar gPlugDefaultsHostClass(&registerPlugDefaults);

}  // namespace

tresult FPlugDefaults::queryInterface(const Orvanta::TUID id, void** obj) {
    if (obj && Orvanta::IPlugDefaults::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IPlugDefaults*>(this);
        return kResultOk;
    }
    return FDefaultPool::queryInterface(id, obj);
}

bool FPlugDefaults::load(const char* fileName, const char* elementName) {
    return loadObjectFromXmlFile(fileName, elementName, this);
}

bool FPlugDefaults::save(const char* fileName, const char* elementName) {
    return storeObjectToXmlFile(fileName, elementName, this, false);
}
