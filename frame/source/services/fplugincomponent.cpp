// FPluginComponent: plug-in classes as components, and how their instances
// are made and wrapped.
#include "services/fplugincomponent.h"

#include "files/fnpath.h"
#include "services/cmdelegatingunknown.h"
#include "services/fclasscache.h"
#include "services/fcomponentregistry.h"
#include "services/fmodule.h"
#include "services/fpluginwrapper.h"

FPluginComponent::FPluginComponent(FModule* module, const Orvanta::PluginClassInfo2& info)
    : FComponentDescription(FClassCache::fieldText(info.category).text(), FClassCache::fieldText(info.name).text(),
                            info.cardinality == 1 ? 1 : kManyInstances, nullptr, nullptr),
      module(module), vendor(FClassCache::fieldText(info.vendor).text()) {
    classFlags = info.classFlags;
    subCategories.assign(FClassCache::fieldText(info.subCategories));
    version.assign(FClassCache::fieldText(info.version));
    sdkVersion.assign(FClassCache::fieldText(info.sdkVersion));
    classID.assignBytes(info.classId);
}

FPluginComponent::FPluginComponent(const FPluginComponent& other)
    : FComponentDescription(other), module(other.module), path(other.path ? other.path->clone() : nullptr),
      vendor(other.vendor) {}

FPluginComponent::~FPluginComponent() {
    if (path) path->release();
}

const char* FPluginComponent::getVendor() const {
    if (!vendor.isEmpty() || !module) return vendor.text();
    return module->getFactoryInfo().vendor;
}

const char* FPluginComponent::getUrl() const {
    return vendor.isEmpty() && module ? module->getFactoryInfo().url : "";
}

const char* FPluginComponent::getEmail() const {
    return vendor.isEmpty() && module ? module->getFactoryInfo().email : "";
}

const FPath* FPluginComponent::getPath() const {
    if (path) return path;
    return module ? module->getPath() : nullptr;
}

void FPluginComponent::setPath(FNPath* classPath) {
    if (path) path->release();
    path = classPath;
}

Orvanta::FUnknown* FPluginComponent::createPluginObject() {
    Orvanta::IPluginFactory* factory = available && module ? module->getFactory(true) : nullptr;
    void* object = nullptr;
    if (!factory || factory->createInstance(classID.toTUID(), Orvanta::FUnknown::iid.toTUID(), &object) != kResultOk)
        return nullptr;
    return static_cast<Orvanta::FUnknown*>(object);
}

CmObject* FPluginComponent::createInstance(CmObject*) {
    Orvanta::FUnknown* object = createPluginObject();
    return object ? applyWrappers(new CmDelegatingUnknown(object, module)) : nullptr;
}

// The first host object a wrapper makes; the instance itself when no wrapper applies.
CmObject* FPluginComponent::applyWrappers(CmDelegatingUnknown* instance) {
    bool applied = false;
    CmLinkedListIterator each(FComponentRegistry::wrappers());
    for (; !each.isDone(); each.next()) {
        const auto* wrapper = static_cast<const FPluginWrapper*>(each.current());
        if (!wrapper->appliesTo(getCategory(), instance->getWrapped())) continue;
        applied = true;
        if (CmObject* wrapped = wrapper->getWrapFunction()(instance, this)) {
            instance->release();
            return wrapped;
        }
    }
    if (!applied) return instance;
    instance->release();
    return nullptr;
}

Orvanta::FUnknown* FPluginComponent::createPluginInstance(bool delegating) {
    Orvanta::FUnknown* object = createPluginObject();
    if (!object) return nullptr;
    if (delegating) return new CmDelegatingUnknown(object, module);
    // Nothing counts the object's users of the module: never unload it again.
    module->setModuleFlags(module->getModuleFlags() | FModuleBase::kResident);
    return object;
}
