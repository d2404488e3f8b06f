// FComponentRegistry: registering, finding and creating components, and
// registering the classes of plug-in modules from their factories or their
// class caches.
#include "services/fcomponentregistry.h"

#include "base/cmtlinkedlist.h"
#include "files/fnpath.h"
#include "platform/modules/bundle.h"
#include "services/cmdelegatingunknown.h"
#include "services/fclasscache.h"
#include "services/fdefaultpool.h"
#include "services/fmodule.h"
#include "services/fplugincomponent.h"
#include "services/fpreinitializer.h"
#include "services/iregistryapplication.h"
#include "services/utranslator.h"
#include "storage/hostclasses.h"

#include <cstring>
#include <vector>

namespace {

CmLinkedList& wrapperList() {
    static CmLinkedList list;
    return list;
}

CmTLinkedList<IPluginInitHook*>& hookList() {
    static CmTLinkedList<IPluginInitHook*> list;
    return list;
}

// Hooks may add or remove hooks while they are told.
std::vector<IPluginInitHook*> hookSnapshot() {
    std::vector<IPluginInitHook*> hooks;
    auto each = hookList().newIterator();
    for (; !each->isDone(); each->next()) hooks.push_back(each->current());
    return hooks;
}

// "<translated category> -> <name>" in the splash window while the program starts.
void announceClass(const FComponentDescription& description) {
    IRegistryApplication* application = IRegistryApplication::get();
    if (!application) return;
    Orvanta::String status(UTranslator::instance().translate(description.getCategory()));
    status.append(" -> ").append(description.getName());
    application->showStartupStatus(status.text());
}

// The full class record out of the first four fields.
bool readClassInfo(Orvanta::IPluginFactory* factory, Orvanta::IPluginFactory2* factory2, int32 index,
                   Orvanta::PluginClassInfo2& info) {
    info = {};
    if (factory2) return factory2->getClassInfo2(index, &info) == kResultOk;
    Orvanta::PluginClassInfo first{};
    if (factory->getClassInfo(index, &first) != kResultOk) return false;
    std::memcpy(info.classId, first.classId, sizeof info.classId);
    info.cardinality = first.cardinality;
    std::memcpy(info.category, first.category, sizeof info.category);
    std::memcpy(info.name, first.name, sizeof info.name);
    return true;
}

// The interface iid of object with one reference, or null.
template <class Interface>
Interface* queryOf(Orvanta::FUnknown* object) {
    void* answer = nullptr;
    if (!object || object->queryInterface(Interface::iid.toTUID(), &answer) != kResultOk) return nullptr;
    return static_cast<Interface*>(answer);
}

template <class Interface>
void releaseIf(Interface* object) {
    if (object) object->release();
}

bool isKnownClass(const FComponentRegistry& registry, const Orvanta::PluginClassInfo2& info) {
    return registry.findComponentByClassID(Orvanta::FUID(info.classId)) != nullptr;
}

}  // namespace

FComponentRegistry& FComponentRegistry::instance() {
    static FComponentRegistry registry;
    return registry;
}

FComponentRegistry::FComponentRegistry() : FModuleManager(kCollectionName) {
    components.setOwnership(CmContainer::kOwned);
    views.setOwnership(CmContainer::kOwned);
    failedModules.setOwnership(CmContainer::kOwned);
}

// ---- Orvanta::IComponentFactory ---------------------------------------------------------

tresult FComponentRegistry::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::FUnknown::iid.matches(id) || Orvanta::IComponentFactory::iid.matches(id)) {
        *obj = static_cast<Orvanta::IComponentFactory*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

int32 FComponentRegistry::countComponents(const char* category) {
    scan();
    int32 count = 0;
    findInCategory(category, [&](FComponentDescription*, int32) {
        ++count;
        return false;
    });
    return count;
}

const char* FComponentRegistry::getComponentName(const char* category, int32 index) {
    const FComponentDescription* description = getComponent(category, index);
    return description ? description->getName() : nullptr;
}

Orvanta::FUnknown* FComponentRegistry::createPluginInstance(const char* category, const char* name) {
    FComponentDescription* description = findComponent(category, name);
    if (!description || !description->isTypeOf(FPluginComponent::kClassName)) return nullptr;
    return static_cast<FPluginComponent*>(description)->createPluginInstance(false);
}

tresult FComponentRegistry::releaseInstance(Orvanta::FUnknown* object) {
    if (!object) return kResultFalse;
    object->release();
    return kResultOk;
}

// ---- registration ------------------------------------------------------------------------

bool FComponentRegistry::registerComponent(const char* category, const char* name, int32 cardinality,
                                           FComponentDescription::CreateFunction create,
                                           const Orvanta::FUID* classID) {
    return addComponent(new FComponentDescription(category, name, cardinality, create, classID));
}

Orvanta::String FComponentRegistry::availabilityGroup(const char* category) {
    Orvanta::String group;
    group.printf(kAvailabilityGroup, category ? category : "");
    return group;
}

bool FComponentRegistry::addComponent(FComponentDescription* description) {
    if (!description) return false;
    int32 stored = 1;
    FDefaultPool::instance().getInt(availabilityGroup(description->getCategory()).text(), description->getName(),
                                    stored);
    description->setAvailable(stored != 0);
    if (IRegistryApplication* application = IRegistryApplication::get())
        application->componentRegistered(description);
    return components.addSorted(description);
}

bool FComponentRegistry::registerViewComponent(const char* objectClass, const char* kind, const char* viewName,
                                               FViewComponent::CreateFunction create) {
    return views.add(new FViewComponent(objectClass, kind, viewName, create));
}

bool FComponentRegistry::registerWrapper(const char* category, FPluginWrapper::WrapFunction wrap) {
    if (!wrap || !category || !*category) return false;
    wrapperList().setOwnership(CmContainer::kOwned);
    return wrapperList().add(new FPluginWrapper(category, Orvanta::FUID(), wrap));
}

bool FComponentRegistry::registerWrapper(const Orvanta::FUID& interfaceID, FPluginWrapper::WrapFunction wrap) {
    if (!wrap || !interfaceID.isValid()) return false;
    wrapperList().setOwnership(CmContainer::kOwned);
    return wrapperList().add(new FPluginWrapper("", interfaceID, wrap));
}

const CmLinkedList& FComponentRegistry::wrappers() { return wrapperList(); }

void FComponentRegistry::addInitHook(IPluginInitHook* hook) {
    if (hook) hookList().append(hook);
}

void FComponentRegistry::removeInitHook(IPluginInitHook* hook) { hookList().remove(hook); }

// ---- lookups -------------------------------------------------------------------------------

template <class Visit>
FComponentDescription* FComponentRegistry::findInCategory(const char* category, Visit visit) const {
    bool inRun = false;
    int32 index = 0;
    CmLinkedListIterator each(components);
    for (; !each.isDone(); each.next()) {
        auto* description = static_cast<FComponentDescription*>(each.current());
        if (!description->isInCategory(category)) {
            if (inRun) break;
            continue;
        }
        inRun = true;
        if (visit(description, index++)) return description;
    }
    return nullptr;
}

template <class Visit>
FComponentDescription* FComponentRegistry::findAnywhere(Visit visit) const {
    CmLinkedListIterator each(components);
    for (; !each.isDone(); each.next()) {
        auto* description = static_cast<FComponentDescription*>(each.current());
        if (visit(description)) return description;
    }
    return nullptr;
}

CmObject* FComponentRegistry::checked(CmObject* object, const char* className) {
    if (!object || object->isTypeOf(className)) return object;
    object->release();
    return nullptr;
}

FComponentDescription* FComponentRegistry::getComponent(const char* category, int32 index) const {
    if (index < 0) return nullptr;
    return findInCategory(category, [&](FComponentDescription*, int32 at) { return at == index; });
}

int32 FComponentRegistry::getComponentCardinality(const char* category, int32 index) const {
    const FComponentDescription* description = getComponent(category, index);
    return description ? description->getCardinality() : 1;
}

CmObject* FComponentRegistry::createInstanceAt(CmObject* context, const char* category, int32 index) {
    FComponentDescription* description = getComponent(category, index);
    return description ? description->createInstance(context) : nullptr;
}

CmObject* FComponentRegistry::createInstanceAtChecked(const char* className, CmObject* context,
                                                      const char* category, int32 index) {
    return checked(createInstanceAt(context, category, index), className);
}

FComponentDescription* FComponentRegistry::findComponent(const char* category, const char* name) const {
    return findInCategory(category, [&](FComponentDescription* description, int32) {
        return description->isNamed(name, 2);
    });
}

CmObject* FComponentRegistry::createInstance(CmObject* context, const char* category, const char* name) {
    FComponentDescription* description = findComponent(category, name);
    return description ? description->createInstance(context) : nullptr;
}

CmObject* FComponentRegistry::createInstanceChecked(const char* className, CmObject* context, const char* category,
                                                    const char* name) {
    return checked(createInstance(context, category, name), className);
}

// An exact match wins; otherwise the first base class in list order, which
// is the one sorting first by name, not the nearest ancestor.
FComponentDescription* FComponentRegistry::findComponentForObject(const CmObject* object,
                                                                  const char* category) const {
    if (!object) return nullptr;
    FComponentDescription* exact = findInCategory(category, [&](FComponentDescription* description, int32) {
        return object->isExactType(description->getName());
    });
    if (exact) return exact;
    return findInCategory(category, [&](FComponentDescription* description, int32) {
        return object->isTypeOf(description->getName());
    });
}

CmObject* FComponentRegistry::createInstanceForObject(CmObject* object, const char* category) {
    FComponentDescription* description = findComponentForObject(object, category);
    return description ? description->createInstance(object) : nullptr;
}

FComponentDescription* FComponentRegistry::findComponentByClassID(const Orvanta::FUID& classID) const {
    return findAnywhere([&](FComponentDescription* description) { return description->getClassID() == classID; });
}

CmObject* FComponentRegistry::createInstanceByClassID(CmObject* context, const Orvanta::FUID& classID) {
    FComponentDescription* description = findComponentByClassID(classID);
    return description ? description->createInstance(context) : nullptr;
}

CmObject* FComponentRegistry::createInstanceByClassIDChecked(const char* className, CmObject* context,
                                                             const Orvanta::FUID& classID) {
    return checked(createInstanceByClassID(context, classID), className);
}

Orvanta::FUnknown* FComponentRegistry::createPluginInstanceByClassID(const Orvanta::FUID& classID, bool delegating) {
    FComponentDescription* description = findComponentByClassID(classID);
    if (!description || !description->isTypeOf(FPluginComponent::kClassName)) return nullptr;
    return static_cast<FPluginComponent*>(description)->createPluginInstance(delegating);
}

const char* FComponentRegistry::getComponentNameByClassID(const Orvanta::FUID& classID) const {
    const FComponentDescription* description = findComponentByClassID(classID);
    return description ? description->getName() : nullptr;
}

bool FComponentRegistry::isComponentAvailable(const Orvanta::FUID& classID) const {
    const FComponentDescription* description = findComponentByClassID(classID);
    return description && description->isAvailable();
}

FComponentDescription* FComponentRegistry::findComponentByUniqueId(const char* category, int32 uniqueId) const {
    return findInCategory(category, [&](FComponentDescription* description, int32) {
        return description->hasUniqueId(uniqueId);
    });
}

// The holder gets a reference of its own, so the caller keeps its reference
// to object whatever the wrapper does.
CmObject* FComponentRegistry::wrapObject(Orvanta::FUnknown* object) {
    CmLinkedListIterator each(wrapperList());
    for (; !each.isDone(); each.next()) {
        const auto* wrapper = static_cast<const FPluginWrapper*>(each.current());
        if (!wrapper->answersInterface(object)) continue;
        object->addRef();
        auto* holder = new CmDelegatingUnknown(object);
        CmObject* result = wrapper->getWrapFunction()(holder, nullptr);
        holder->release();
        return result;
    }
    return nullptr;
}

// ---- views -------------------------------------------------------------------------------

template <class Visit>
void FComponentRegistry::forEachView(const CmObject* object, const char* kind, bool exactOnly, Visit visit) const {
    CmLinkedListIterator each(views);
    for (; !each.isDone(); each.next()) {
        const auto* view = static_cast<const FViewComponent*>(each.current());
        const char* objectClass = view->getObjectClass().text();
        const bool fits = exactOnly ? object->isExactType(objectClass) : object->isTypeOf(objectClass);
        if (fits && view->getKind().compare(kind, 0) == 0 && visit(view)) return;
    }
}

// Views of the exact class first, then of every class the object is of,
// with one counter over both passes. A view of the exact class that builds
// nothing ends the first pass; the second pass may reach it again.
CmObject* FComponentRegistry::createView(CmObject* object, CmObject* context, const char* kind, int32 index) {
    if (!object) return nullptr;
    int32 counter = 0;
    CmObject* made = nullptr;
    forEachView(object, kind, true, [&](const FViewComponent* view) {
        if (counter != index) {
            ++counter;
            return false;
        }
        made = view->createView(object, context);
        return true;
    });
    if (made) return made;
    forEachView(object, kind, false, [&](const FViewComponent* view) {
        if (counter++ != index) return false;
        made = view->createView(object, context);
        return true;
    });
    return made;
}

int32 FComponentRegistry::countViews(const CmObject* object, const char* kind) const {
    int32 count = 0;
    if (!object) return 0;
    forEachView(object, kind, false, [&](const FViewComponent*) {
        ++count;
        return false;
    });
    return count;
}

const char* FComponentRegistry::getViewName(const CmObject* object, const char* kind, int32 index) const {
    const char* name = nullptr;
    int32 counter = 0;
    if (object) {
        forEachView(object, kind, false, [&](const FViewComponent* view) {
            if (counter++ != index) return false;
            name = view->getViewName().text();
            return true;
        });
    }
    return name;
}

void FComponentRegistry::saveAvailability(const char* category) {
    const Orvanta::String group = availabilityGroup(category);
    findInCategory(category, [&](FComponentDescription* description, int32) {
        FDefaultPool::instance().setInt(group.text(), description->getName(), description->isAvailable() ? 1 : 0);
        return false;
    });
}

// ---- modules -------------------------------------------------------------------------------

FModuleBase* FComponentRegistry::createModule(FPath* path) { return new FModule(path); }

bool FComponentRegistry::isFailedModule(const FPath* path) const { return path && failedModules.containsEqual(path); }

void FComponentRegistry::addFailedModule(const FPath* path) {
    if (path && !isFailedModule(path)) failedModules.add(path->clone());
}

void FComponentRegistry::addPluginClass(FModule* module, const Orvanta::PluginClassInfo2& info) {
    auto* description = new FPluginComponent(module, info);
    Orvanta::String location;
    relativeFolder(module->getPath(), location);
    description->setLocationText(location.text());
    addComponent(description);
    announceClass(*description);
}

bool FComponentRegistry::restoreModule(FDefaults* cacheEntry, FModuleBase* module) {
    if (!cacheEntry || !module || !module->isTypeOf(FModule::kClassName)) return false;
    auto* pluginModule = static_cast<FModule*>(module);
    Orvanta::PluginFactoryInfo factoryInfo;
    FClassCache::readFactory(*cacheEntry, factoryInfo);
    pluginModule->setFactoryInfo(factoryInfo);
    const int32 count = cacheEntry->intValue(FClassCache::kNumClassesKey);
    if ((factoryInfo.flags & Orvanta::PluginFactoryInfo::kDiscardableClasses) || count < 1) return false;
    // Every record is read before anything is registered; the vector grows
    // only with records really present.
    std::vector<Orvanta::PluginClassInfo2> records;
    for (int32 index = 0; index < count; ++index) {
        if (!FClassCache::readClass(*cacheEntry, index, records.emplace_back())) return false;
    }
    for (int32 index = 0; index < count; ++index) {
        if (isKnownClass(*this, records[index])) continue;
        addPluginClass(pluginModule, records[index]);
        for (IPluginInitHook* hook : hookSnapshot())
            hook->classRestored(pluginModule, records[index], index, cacheEntry);
    }
    return true;
}

bool FComponentRegistry::storeModule(FDefaults* cacheEntry, FModuleBase* module) {
    if (!module || !module->isTypeOf(FModule::kClassName) || isFailedModule(module->getPath())) return false;
    auto* pluginModule = static_cast<FModule*>(module);
    const bool registered = registerFactoryClasses(pluginModule, cacheEntry);
    pluginModule->releaseUse();
    if (!registered) addFailedModule(module->getPath());
    return registered;
}

bool FComponentRegistry::registerFactoryClasses(FModule* module, FDefaults* cacheEntry) {
    Orvanta::IPluginFactory* factory = module->getFactory(true);
    const int32 count = factory ? factory->countClasses() : 0;
    if (count < 1) return false;
    Orvanta::PluginFactoryInfo factoryInfo{};
    factory->getFactoryInfo(&factoryInfo);
    module->setFactoryInfo(factoryInfo);
    const bool discardable = module->getFactoryInfo().flags & Orvanta::PluginFactoryInfo::kDiscardableClasses;
    if (cacheEntry) FClassCache::writeFactory(*cacheEntry, module->getFactoryInfo(), discardable ? -1 : count);
    auto* factory2 = queryOf<Orvanta::IPluginFactory2>(factory);
    bool registered = false;
    for (int32 index = 0; index < count; ++index)
        registered |= registerFactoryClass(module, factory, factory2, index, cacheEntry, discardable);
    releaseIf(factory2);
    return registered;
}

bool FComponentRegistry::registerFactoryClass(FModule* module, Orvanta::IPluginFactory* factory,
                                              Orvanta::IPluginFactory2* factory2, int32 index, FDefaults* cacheEntry,
                                              bool discardable) {
    Orvanta::PluginClassInfo2 info;
    if (!readClassInfo(factory, factory2, index, info) || isKnownClass(*this, info)) return false;
    if (cacheEntry && !discardable) FClassCache::writeClass(*cacheEntry, index, info);
    addPluginClass(module, info);
    for (IPluginInitHook* hook : hookSnapshot()) hook->classRegistered(module, info, index, cacheEntry);
    return true;
}

FModule* FComponentRegistry::moduleWithFactory(Orvanta::IPluginFactory* factory) const {
    for (int32 index = 0; factory && index < countModules(); ++index) {
        FModuleBase* module = moduleAt(index);
        if (module->isTypeOf(FModule::kClassName) && static_cast<FModule*>(module)->getFactory(false) == factory)
            return static_cast<FModule*>(module);
    }
    return nullptr;
}

tresult FComponentRegistry::registerFactory(Orvanta::IPluginFactory* factory,
                                            Orvanta::FUnknown* classLocationProvider) {
    FModule* module = moduleWithFactory(factory);
    if (!module) return 2;
    auto* factory2 = queryOf<Orvanta::IPluginFactory2>(factory);
    auto* provider = queryOf<Orvanta::IClassLocationProvider>(classLocationProvider);
    const int32 count = factory->countClasses();
    for (int32 index = 0; index < count; ++index) {
        Orvanta::PluginClassInfo2 info;
        if (readClassInfo(factory, factory2, index, info) && !isKnownClass(*this, info))
            addLocatedClass(module, info, provider);
    }
    releaseIf(provider);
    releaseIf(factory2);
    return kResultOk;
}

bool FComponentRegistry::addLocatedClass(FModule* module, const Orvanta::PluginClassInfo2& info,
                                         Orvanta::IClassLocationProvider* provider) {
    char classPath[Orvanta::IClassLocationProvider::kBufferSize] = {};
    char location[Orvanta::IClassLocationProvider::kBufferSize] = {};
    if (!provider || provider->getClassPath(&info, classPath, sizeof classPath) != kResultOk) classPath[0] = 0;
    if (!provider || provider->getClassLocation(&info, location, sizeof location) != kResultOk) location[0] = 0;
    auto* description = new FPluginComponent(module, info);
    const Orvanta::String pathText = FClassCache::fieldText(classPath);
    if (!pathText.isEmpty()) description->setPath(new FNPath(pathText.text(), FPath::kFile));
    description->setLocationText(FClassCache::fieldText(location).text());
    return addComponent(description);
}

int32 FComponentRegistry::scanComponentsFolders() {
    int32 accepted = 0;
    for (const std::string& folder : {plat::modules::installedFolder(kCollectionName),
                                      plat::modules::userFolder(kCollectionName)}) {
        if (folder.empty()) continue;
        FNPath path(folder.c_str(), FPath::kFolder);
        accepted += scanFolder(&path, nullptr);
    }
    return accepted;
}

// ---- start-up ------------------------------------------------------------------------------

namespace {

bool registerModuleFileType() {
    FFileType::registerType(&FModuleManager::moduleFileType());
    return true;
}

void offerComponentFactory() {
    FHostClasses::registerClass(Orvanta::IComponentFactory::iid.toTUID(), []() -> Orvanta::FUnknown* {
        return static_cast<Orvanta::IComponentFactory*>(&FComponentRegistry::instance());
    });
}

FPreInitializer gModuleFileType(&registerModuleFileType, "FComponentRegistry", 0);
FDeferredRegistrar gComponentFactory(&offerComponentFactory);

}  // namespace
