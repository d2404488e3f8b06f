// FServiceManager runs services: components of the component registry that,
// once started, run until they are stopped or the program ends. A service is
// created through its description, asked for Orvanta::IPluginBase and
// initialised with the context of its category. After start-up the
// application starts every available service of the service categories
// ("Service" and any registered later); at shut-down it stops them all.
//
// A service that cannot be started is switched off (its available flag
// cleared) so that it is not tried again until the user switches it on; the
// flags persist through the defaults (saveAvailability).
//
// Main thread only.
#pragma once

#include "base/cmlinkedlist.h"
#include "base/fstring.h"

class FComponentDescription;
class FComponentRegistry;

namespace Orvanta {
class IPluginBase;
}

// A registry category that holds services, with the context handed to them.
class FServiceCategory : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(FServiceCategory, CmObject)

public:
    FServiceCategory(const char* name, Orvanta::FUnknown* context) : name(name), context(context) {}
    FServiceCategory(const FServiceCategory& other) = default;

    FString name;
    // Not counted: the context outlives the manager.
    Orvanta::FUnknown* context;
};

// One running service. Going away terminates the service (when it still holds
// it) and releases it and its instance.
class FServicePlug : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FServicePlug, CmObject)

public:
    // Takes over both references.
    FServicePlug(Orvanta::IPluginBase* service, CmObject* instance, const Orvanta::FUID& classID)
        : service(service), instance(instance), classID(classID) {}
    ~FServicePlug() override;

    // Asks the service to stop; false, keeping it, when it refuses.
    bool terminate();

    Orvanta::IPluginBase* getService() const { return service; }
    const Orvanta::FUID& getClassID() const { return classID; }

private:
    Orvanta::IPluginBase* service;
    CmObject* instance;
    Orvanta::FUID classID;
};

class FServiceManager : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FServiceManager, CmObject)

public:
    static constexpr const char* kServiceCategory = "Service";

    // [main-thread] The manager of the process, made on first use.
    static FServiceManager& instance();
    // [main-thread] The plug-in host's context object, handed to the services
    // of categories registered without one (null until the host sets it).
    static void setHostContext(Orvanta::FUnknown* context);
    static Orvanta::FUnknown* getHostContext();

    // Works on registry; the process-wide registry by default.
    explicit FServiceManager(FComponentRegistry* registry = nullptr);
    ~FServiceManager() override;

    // A non-null context replaces that of an existing category of the name;
    // otherwise a new category is appended (with the host context for null).
    void registerCategory(const char* name, Orvanta::FUnknown* context);
    // [main-thread] Creates, queries and initialises the service; false (and
    // nothing kept) when any step fails.
    bool startService(FComponentDescription* description, Orvanta::FUnknown* context);
    // [main-thread] Every available service of every category; those that
    // fail are switched off. The number started.
    int32 startServices();
    // [main-thread] False when it runs already or no category's start works.
    bool startServiceByClassID(const Orvanta::FUID& classID);
    // [main-thread] False when it does not run or refuses to stop.
    bool stopService(const Orvanta::FUID& classID);
    // The running service's interface, no reference added; null when it does not run.
    Orvanta::IPluginBase* getService(const Orvanta::FUID& classID) const;
    // [main-thread] Stops every service whatever they answer; true.
    bool stopAllServices();
    // Writes the available flags of every service category to the defaults.
    void saveAvailability();

    int32 countCategories() const { return categories.size(); }
    const FServiceCategory* categoryAt(int32 index) const {
        return static_cast<const FServiceCategory*>(categories.at(index));
    }
    FComponentRegistry& getRegistry() const { return *registry; }

private:
    FServiceCategory* findCategory(const char* name) const;
    FServicePlug* findPlug(const Orvanta::FUID& classID) const;

    FComponentRegistry* registry;
    CmLinkedList categories;
    CmLinkedList services;
};
