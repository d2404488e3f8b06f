// FComponentRegistry, the process-wide catalogue of creatable components. A
// component is known by a category and a name within it, and optionally by a
// 16-byte class identifier; it is created through its description
// (FComponentDescription). Units register their built-in components at
// start-up; as the module manager of the collection "Components" the registry
// adds the classes of the plug-in modules found in the components folders,
// from each module's class cache when it is current, else by loading it.
//
// Beside the components it keeps view components (views that can be built for
// objects of a class), wrappers that turn plug-in objects into host objects,
// and hooks told of every plug-in class registered. Plug-ins reach it as
// Orvanta::IComponentFactory.
//
// The user's choice whether a component may be used lives in the defaults:
// group "Components\Category <category>\Available", key the component's name,
// 0 for off (a missing entry is on).
//
// Modules are loaded only from the program's own components folder
// ("<prefix>/lib/lumora/Components") and the user's
// ("$XDG_DATA_HOME/Lumora/Components"), and every module loaded is logged.
//
// Everything here belongs to the main thread.
#pragma once

#include "base/cmlinkedlist.h"
#include "services/fcomponentdescription.h"
#include "services/fmodulemanager.h"
#include "services/fpluginwrapper.h"
#include "services/fviewcomponent.h"
#include "services/icomponentfactory.h"

class CmDelegatingUnknown;
class FModule;

class FComponentRegistry : public FModuleManager, public Orvanta::IComponentFactory {
public:
    static constexpr const char* kCollectionName = "Components";
    static constexpr const char* kAvailabilityGroup = "Components\\Category %s\\Available";

    // [main-thread] The registry of the process, made on first use.
    static FComponentRegistry& instance();

    FComponentRegistry();
    ~FComponentRegistry() override = default;

    // ---- Orvanta::IComponentFactory ----------------------------------------------------
    // Answers FUnknown and IComponentFactory with itself.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    // The registry is not counted: both answer 1.
    int32 addRef() override { return 1; }
    int32 release() override { return 1; }
    // Lets the registry walk its own folder once first.
    int32 countComponents(const char* category) override;
    const char* getComponentName(const char* category, int32 index) override;
    Orvanta::FUnknown* createPluginInstance(const char* category, const char* name) override;
    tresult releaseInstance(Orvanta::FUnknown* object) override;
    tresult registerFactory(Orvanta::IPluginFactory* factory, Orvanta::FUnknown* classLocationProvider) override;

    // ---- registration ------------------------------------------------------------------
    // True when the new description was inserted.
    bool registerComponent(const char* category, const char* name, int32 cardinality,
                           FComponentDescription::CreateFunction create, const Orvanta::FUID* classID = nullptr);
    // Takes over the caller's reference: sets the available flag from the
    // defaults, tells the application and inserts it at its sorted place.
    bool addComponent(FComponentDescription* description);
    bool registerViewComponent(const char* objectClass, const char* kind, const char* viewName,
                               FViewComponent::CreateFunction create);
    // Wrappers and hooks are kept for the whole process, in registration order.
    static bool registerWrapper(const char* category, FPluginWrapper::WrapFunction wrap);
    static bool registerWrapper(const Orvanta::FUID& interfaceID, FPluginWrapper::WrapFunction wrap);
    static const CmLinkedList& wrappers();
    static void addInitHook(IPluginInitHook* hook);
    static void removeInitHook(IPluginInitHook* hook);

    // ---- by category and index -------------------------------------------------------------
    FComponentDescription* getComponent(const char* category, int32 index) const;
    // 1 when there is no such component.
    int32 getComponentCardinality(const char* category, int32 index) const;
    CmObject* createInstanceAt(CmObject* context, const char* category, int32 index);
    // An object not of className is released: null.
    CmObject* createInstanceAtChecked(const char* className, CmObject* context, const char* category, int32 index);

    // ---- by category and name (names compared without regard to case) -------------------
    FComponentDescription* findComponent(const char* category, const char* name) const;
    CmObject* createInstance(CmObject* context, const char* category, const char* name);
    CmObject* createInstanceChecked(const char* className, CmObject* context, const char* category,
                                    const char* name);

    // ---- by object: the description named after the object's class, else after
    // its nearest ancestor that has one
    FComponentDescription* findComponentForObject(const CmObject* object, const char* category) const;
    CmObject* createInstanceForObject(CmObject* object, const char* category);

    // ---- by class identifier ---------------------------------------------------------------
    FComponentDescription* findComponentByClassID(const Orvanta::FUID& classID) const;
    CmObject* createInstanceByClassID(CmObject* context, const Orvanta::FUID& classID);
    CmObject* createInstanceByClassIDChecked(const char* className, CmObject* context, const Orvanta::FUID& classID);
    // For a plug-in component only; null otherwise.
    Orvanta::FUnknown* createPluginInstanceByClassID(const Orvanta::FUID& classID, bool delegating);
    const char* getComponentNameByClassID(const Orvanta::FUID& classID) const;
    // False when there is no such component.
    bool isComponentAvailable(const Orvanta::FUID& classID) const;

    FComponentDescription* findComponentByUniqueId(const char* category, int32 uniqueId) const;

    // A host object for a plug-in object from the first wrapper registered for
    // an interface the object answers; null when none applies.
    CmObject* wrapObject(Orvanta::FUnknown* object);

    // ---- views ---------------------------------------------------------------------------
    // The index-th view of the kind for object: views registered for its exact
    // class come first; then those of any class it is of. A view of the exact
    // class that builds nothing falls back to the others.
    CmObject* createView(CmObject* object, CmObject* context, const char* kind, int32 index);
    int32 countViews(const CmObject* object, const char* kind) const;
    const char* getViewName(const CmObject* object, const char* kind, int32 index) const;

    // Writes the available flags of the category's components to the defaults.
    void saveAvailability(const char* category);

    // ---- modules ---------------------------------------------------------------------------
    FModuleBase* createModule(FPath* path) override;
    // Registers the classes from the module's cache entry without loading it.
    bool restoreModule(FDefaults* cacheEntry, FModuleBase* module) override;
    // Loads the module, writes its cache entry and registers its classes;
    // false when no class was registered (the module is then never tried again).
    bool storeModule(FDefaults* cacheEntry, FModuleBase* module) override;
    // Walks the program's and the user's components folders; the number of
    // modules accepted.
    int32 scanComponentsFolders();

private:
    // Calls visit(description, index) on the category's components in order;
    // the first for which it answers true is the result.
    template <class Visit>
    FComponentDescription* findInCategory(const char* category, Visit visit) const;
    template <class Visit>
    FComponentDescription* findAnywhere(Visit visit) const;
    // Calls visit on the views of the kind registered for object's exact class
    // (exactOnly) or any class it is of, in registration order, until it answers true.
    template <class Visit>
    void forEachView(const CmObject* object, const char* kind, bool exactOnly, Visit visit) const;
    // Releases an object that is not of className.
    static CmObject* checked(CmObject* object, const char* className);
    static Orvanta::String availabilityGroup(const char* category);

    bool isFailedModule(const FPath* path) const;
    void addFailedModule(const FPath* path);
    // Builds, adds and announces the component of one class.
    void addPluginClass(FModule* module, const Orvanta::PluginClassInfo2& info);
    bool registerFactoryClasses(FModule* module, FDefaults* cacheEntry);
    bool registerFactoryClass(FModule* module, Orvanta::IPluginFactory* factory, Orvanta::IPluginFactory2* factory2,
                              int32 index, FDefaults* cacheEntry, bool discardable);
    bool addLocatedClass(FModule* module, const Orvanta::PluginClassInfo2& info,
                         Orvanta::IClassLocationProvider* provider);
    FModule* moduleWithFactory(Orvanta::IPluginFactory* factory) const;

    CmLinkedList components;
    CmLinkedList views;
    CmLinkedList failedModules;
};
