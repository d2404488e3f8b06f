// FServiceManager: starting and stopping the services of the service categories.
#include "services/fservicemanager.h"

#include "services/fcomponentdescription.h"
#include "services/fcomponentregistry.h"
#include "services/ipluginbase.h"
#include "services/iregistryapplication.h"

namespace {

Orvanta::FUnknown* gHostContext = nullptr;

Orvanta::IPluginBase* pluginBaseOf(CmObject* instance) {
    void* found = nullptr;
    if (instance->queryInterface(Orvanta::IPluginBase::iid.toTUID(), &found) != kResultOk) return nullptr;
    return static_cast<Orvanta::IPluginBase*>(found);
}

}  // namespace

FServicePlug::~FServicePlug() {
    if (service) {
        service->terminate();
        service->release();
    }
    if (instance) instance->release();
}

bool FServicePlug::terminate() {
    if (!service) return true;
    if (service->terminate() != kResultOk) return false;
    service->release();
    service = nullptr;
    return true;
}

FServiceManager& FServiceManager::instance() {
    static FServiceManager manager;
    return manager;
}

void FServiceManager::setHostContext(Orvanta::FUnknown* context) { gHostContext = context; }

Orvanta::FUnknown* FServiceManager::getHostContext() { return gHostContext; }

FServiceManager::FServiceManager(FComponentRegistry* registry)
    : registry(registry ? registry : &FComponentRegistry::instance()) {
    categories.setOwnership(CmContainer::kOwned);
    services.setOwnership(CmContainer::kOwned);
    registerCategory(kServiceCategory, nullptr);
}

// Services still running are stopped before the lists go.
FServiceManager::~FServiceManager() { stopAllServices(); }

FServiceCategory* FServiceManager::findCategory(const char* name) const {
    for (int32 index = 0; index < categories.size(); ++index) {
        auto* category = static_cast<FServiceCategory*>(categories.at(index));
        if (category->name.compare(name, 0) == 0) return category;
    }
    return nullptr;
}

FServicePlug* FServiceManager::findPlug(const Orvanta::FUID& classID) const {
    for (int32 index = 0; index < services.size(); ++index) {
        auto* plug = static_cast<FServicePlug*>(services.at(index));
        if (plug->getClassID() == classID) return plug;
    }
    return nullptr;
}

void FServiceManager::registerCategory(const char* name, Orvanta::FUnknown* context) {
    if (FServiceCategory* category = findCategory(name)) {
        if (context) category->context = context;
        return;
    }
    categories.add(new FServiceCategory(name, context ? context : gHostContext));
}

bool FServiceManager::startService(FComponentDescription* description, Orvanta::FUnknown* context) {
    CmObject* instance = description ? description->createInstance(nullptr) : nullptr;
    if (!instance) return false;
    Orvanta::IPluginBase* service = pluginBaseOf(instance);
    if (!service) {
        instance->release();
        return false;
    }
    if (IRegistryApplication* application = IRegistryApplication::get())
        application->showStartupStatus(description->getName());
    if (service->initialize(context) == kResultOk) {
        services.add(new FServicePlug(service, instance, description->getClassID()));
        return true;
    }
    service->terminate();
    service->release();
    instance->release();
    return false;
}

int32 FServiceManager::startServices() {
    int32 started = 0;
    for (int32 index = 0; index < categories.size(); ++index) {
        const FServiceCategory* category = categoryAt(index);
        const int32 count = registry->countComponents(category->name.text());
        for (int32 component = 0; component < count; ++component) {
            FComponentDescription* description = registry->getComponent(category->name.text(), component);
            if (!description || !description->isAvailable()) continue;
            if (startService(description, category->context))
                ++started;
            else
                description->setAvailable(false);
        }
    }
    return started;
}

bool FServiceManager::startServiceByClassID(const Orvanta::FUID& classID) {
    FComponentDescription* description = findPlug(classID) ? nullptr : registry->findComponentByClassID(classID);
    if (!description) return false;
    for (int32 index = 0; index < categories.size(); ++index) {
        const FServiceCategory* category = categoryAt(index);
        if (description->isInCategory(category->name.text()) && startService(description, category->context))
            return true;
    }
    return false;
}

bool FServiceManager::stopService(const Orvanta::FUID& classID) {
    FServicePlug* plug = findPlug(classID);
    if (!plug || !plug->terminate()) return false;
    services.remove(plug);
    return true;
}

Orvanta::IPluginBase* FServiceManager::getService(const Orvanta::FUID& classID) const {
    const FServicePlug* plug = findPlug(classID);
    return plug ? plug->getService() : nullptr;
}

bool FServiceManager::stopAllServices() {
    services.removeAll();
    return true;
}

void FServiceManager::saveAvailability() {
    for (int32 index = 0; index < categories.size(); ++index)
        registry->saveAvailability(categoryAt(index)->name.text());
}
