// Services: started with their category's context after start-up, kept while
// they run, switched off when they fail, stopped on request or at shut-down.
#include "services/fcomponentregistry.h"
#include "services/fdefaultpool.h"
#include "services/fservicemanager.h"
#include "services/ipluginbase.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct Behaviour {
    tresult initialize = kResultOk;
    tresult terminate = kResultOk;
    bool pluginBase = true;
};

std::map<std::string, Behaviour> gBehaviour;
std::vector<std::string> gCalls;
int32 gLive = 0;

class TestService : public CmObject, public Orvanta::IPluginBase {
    CM_DECLARE_CLASS_NO_RECORD(TestService, CmObject)

public:
    explicit TestService(std::string name = "") : name(std::move(name)) { ++gLive; }
    TestService(const TestService& other) : CmObject(other), Orvanta::IPluginBase(), name(other.name) { ++gLive; }
    ~TestService() override { --gLive; }

    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        if (!gBehaviour[name].pluginBase || !Orvanta::IPluginBase::iid.matches(id))
            return CmObject::queryInterface(id, obj);
        *obj = static_cast<Orvanta::IPluginBase*>(this);
        addRef();
        return kResultOk;
    }
    CM_DELEGATE_REFCOUNT(CmObject)

    tresult initialize(Orvanta::FUnknown* context) override {
        gCalls.push_back("initialize " + name + (context ? " with context" : ""));
        return gBehaviour[name].initialize;
    }
    tresult terminate() override {
        gCalls.push_back("terminate " + name);
        return gBehaviour[name].terminate;
    }

    std::string name;
};

CmObject* makeService(CmObject*, FComponentDescription* description) { return new TestService(description->getName()); }

Orvanta::FUID idOf(int32 n) { return Orvanta::FUID(0x5E7C1CE0, 0, 0, uint32(n)); }

class ServiceManagerTest : public ::testing::Test {
protected:
    ServiceManagerTest() {
        gBehaviour.clear();
        gCalls.clear();
    }
    ~ServiceManagerTest() override {
        FServiceManager::setHostContext(nullptr);
        EXPECT_EQ(gLive, 0);
    }

    FComponentDescription* add(const char* category, const char* name, int32 id, Behaviour behaviour = {}) {
        gBehaviour[name] = behaviour;
        const Orvanta::FUID classID = idOf(id);
        registry.registerComponent(category, name, 1, &makeService, &classID);
        return registry.findComponentByClassID(classID);
    }

    FComponentRegistry registry;
};

TEST_F(ServiceManagerTest, StartsEveryAvailableServiceWithItsContext) {
    CmObject hostContext;
    FServiceManager::setHostContext(&hostContext);
    add("Service", "Alpha", 1);
    add("Service", "Beta", 2)->setAvailable(false);
    add("Not A Service", "Gamma", 3);
    {
        FServiceManager manager(&registry);
        EXPECT_EQ(manager.startServices(), 1);
        EXPECT_NE(manager.getService(idOf(1)), nullptr);
        EXPECT_EQ(manager.getService(idOf(2)), nullptr);
        EXPECT_EQ(gCalls, (std::vector<std::string>{"initialize Alpha with context"}));
    }
    // The manager stops what still runs when it goes.
    EXPECT_EQ(gCalls.back(), "terminate Alpha");
}

struct FailureCase {
    const char* description;
    Behaviour behaviour;
    std::vector<std::string> calls;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.description; }

class ServiceStartFailure : public ServiceManagerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ServiceStartFailure, KeepsNothingAndSwitchesTheServiceOff) {
    FComponentDescription* failing = add("Service", "Failing", 4, GetParam().behaviour);
    FServiceManager manager(&registry);
    EXPECT_EQ(manager.startServices(), 0);
    EXPECT_EQ(manager.getService(idOf(4)), nullptr);
    EXPECT_FALSE(failing->isAvailable());
    EXPECT_EQ(gCalls, GetParam().calls);
    EXPECT_EQ(gLive, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ServiceStartFailure,
    ::testing::Values(FailureCase{"initialise refuses", {kResultFalse, kResultOk, true},
                                  {"initialize Failing", "terminate Failing"}},
                      FailureCase{"no plug-in base", {kResultOk, kResultOk, false}, {}}));

TEST_F(ServiceManagerTest, AServiceThatRefusesToStopKeepsRunning) {
    add("Service", "Stubborn", 5, {kResultOk, kResultFalse, true});
    add("Service", "Willing", 6);
    FServiceManager manager(&registry);
    ASSERT_EQ(manager.startServices(), 2);

    EXPECT_FALSE(manager.stopService(idOf(5)));
    EXPECT_NE(manager.getService(idOf(5)), nullptr);
    EXPECT_TRUE(manager.stopService(idOf(6)));
    EXPECT_EQ(manager.getService(idOf(6)), nullptr);
    EXPECT_FALSE(manager.stopService(idOf(6)));
    EXPECT_EQ(gLive, 1);

    EXPECT_TRUE(manager.stopAllServices());
    EXPECT_EQ(manager.getService(idOf(5)), nullptr);
    EXPECT_EQ(gLive, 0);
}

TEST_F(ServiceManagerTest, StartsOneServiceByItsIdentifier) {
    add("Service", "Single", 7);
    add("Remote Devices", "Surface", 8);
    FServiceManager manager(&registry);
    EXPECT_TRUE(manager.startServiceByClassID(idOf(7)));
    // Running already: nothing happens and the answer is false.
    EXPECT_FALSE(manager.startServiceByClassID(idOf(7)));
    EXPECT_FALSE(manager.startServiceByClassID(idOf(99)));
    // Not in a service category until that category is registered.
    EXPECT_FALSE(manager.startServiceByClassID(idOf(8)));
    CmObject context;
    manager.registerCategory("Remote Devices", &context);
    EXPECT_TRUE(manager.startServiceByClassID(idOf(8)));
    EXPECT_EQ(gCalls.back(), "initialize Surface with context");
    EXPECT_EQ(manager.countCategories(), 2);
}

TEST_F(ServiceManagerTest, RegisteringACategoryAgainOnlyReplacesItsContext) {
    FServiceManager manager(&registry);
    CmObject first;
    CmObject second;
    manager.registerCategory("Service", &first);
    manager.registerCategory("Service", nullptr);
    EXPECT_EQ(manager.categoryAt(0)->context, static_cast<Orvanta::FUnknown*>(&first));
    manager.registerCategory("Service", &second);
    EXPECT_EQ(manager.categoryAt(0)->context, static_cast<Orvanta::FUnknown*>(&second));
    EXPECT_EQ(manager.countCategories(), 1);
}

TEST_F(ServiceManagerTest, SavesTheFlagsOfEveryServiceCategory) {
    add("Service", "Saved Service", 9)->setAvailable(false);
    FServiceManager manager(&registry);
    manager.saveAvailability();
    int32 stored = -1;
    ASSERT_TRUE(FDefaultPool::instance().getInt("Components\\Category Service\\Available", "Saved Service", stored));
    EXPECT_EQ(stored, 0);
}

}  // namespace
