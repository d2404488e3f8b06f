// The services table without its drawing: rows and cell texts, safe links,
// and switching services on and off.
#include "services/fcomponentregistry.h"
#include "services/fdefaultpool.h"
#include "services/fplugincomponent.h"
#include "services/fservicemanager.h"
#include "services/fservicestablemodel.h"
#include "services/ipluginbase.h"
#include "services/tests/componenttestsupport.h"

#include <gtest/gtest.h>

#include <string>

using Toggle = FServicesTableModel::Toggle;

namespace {

tresult gInitialize = kResultOk;
tresult gTerminate = kResultOk;

class TableService : public CmObject, public Orvanta::IPluginBase {
    CM_DECLARE_CLASS_NO_RECORD(TableService, CmObject)

public:
    TableService() = default;
    TableService(const TableService& other) : CmObject(other), Orvanta::IPluginBase() {}

    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        if (!Orvanta::IPluginBase::iid.matches(id)) return CmObject::queryInterface(id, obj);
        *obj = static_cast<Orvanta::IPluginBase*>(this);
        addRef();
        return kResultOk;
    }
    CM_DELEGATE_REFCOUNT(CmObject)
    tresult initialize(Orvanta::FUnknown*) override { return gInitialize; }
    tresult terminate() override { return gTerminate; }
};

CmObject* makeService(CmObject*, FComponentDescription*) { return new TableService; }

const Orvanta::FUID kBuiltIn{0x7AB1E000, 0, 0, 1};
const Orvanta::FUID kPlugIn{0x7AB1E000, 0, 0, 2};

class ServicesTableModelTest : public ::testing::Test {
protected:
    ServicesTableModelTest() {
        // Switching saves the choice; every test starts with none.
        FDefaultPool::instance().removeGroup("Components\\Category Service\\Available", 0);
        gInitialize = kResultOk;
        gTerminate = kResultOk;
        FClassCache::setField(factory->info.url, "http://fake.example/page");
        FClassCache::setField(factory->info.email, "mailto:help@fake.example");
        FClassCache::setField(factory->info.vendor, "Fake Vendor");
        module->setFactoryInfo(factory->info);
        registry.registerComponent("Service", "Built-in Service", 1, &makeService, &kBuiltIn);
        registry.addComponent(new FPluginComponent(module, factory->addClass(kPlugIn, "Service", "Plug & Play")));
        registry.registerComponent("Track Class", "Audio", 1, &makeService);
    }
    ~ServicesTableModelTest() override {
        manager.stopAllServices();
        module->release();
        factory->release();
    }

    std::string cell(const FServicesTableModel& model, int32 column, int32 row) {
        Orvanta::String text;
        EXPECT_TRUE(model.getCellText(column, row, text));
        return text.text();
    }

    componenttest::FakeFactory* factory = new componenttest::FakeFactory;
    componenttest::FakeModule* module = componenttest::makeFakeModule("/plug-ins/Services/Fake.bundle", factory);
    FComponentRegistry registry;
    FServiceManager manager{&registry};
};

TEST_F(ServicesTableModelTest, ListsTheComponentsOfTheServiceCategories) {
    FServicesTableModel model(manager);
    ASSERT_EQ(model.countRows(), 2);
    EXPECT_STREQ(model.componentAt(0)->getName(), "Built-in Service");
    EXPECT_EQ(model.componentAt(2), nullptr);

    EXPECT_EQ(cell(model, FServicesTableModel::kNameColumn, 1), "Plug & Play");
    EXPECT_EQ(cell(model, FServicesTableModel::kVendorColumn, 1), "Fake Vendor");
    EXPECT_EQ(cell(model, FServicesTableModel::kFileColumn, 1), "Fake.bundle");
    EXPECT_EQ(cell(model, FServicesTableModel::kPathColumn, 1), "/plug-ins/Services");
    EXPECT_EQ(cell(model, FServicesTableModel::kWebsiteColumn, 1), "fake.example/page");
    EXPECT_EQ(cell(model, FServicesTableModel::kContactColumn, 1), "help@fake.example");
    EXPECT_EQ(cell(model, FServicesTableModel::kVersionColumn, 1), "2.0");
    EXPECT_EQ(cell(model, FServicesTableModel::kVendorColumn, 0), FComponentDescription::kMakerName);
    // Only "http://" is taken off.
    EXPECT_EQ(cell(model, FServicesTableModel::kWebsiteColumn, 0), FComponentDescription::kMakerUrl);

    Orvanta::String text;
    EXPECT_FALSE(model.getCellText(FServicesTableModel::kActiveColumn, 0, text));
    EXPECT_FALSE(model.getCellText(FServicesTableModel::kNameColumn, 2, text));
    EXPECT_TRUE(model.isChecked(0));
    EXPECT_STREQ(FServicesTableModel::columnTitle(FServicesTableModel::kWebsiteColumn), "Website");
    EXPECT_STREQ(FServicesTableModel::failedToInitialize(), "The Component failed to initialize!");
}

TEST_F(ServicesTableModelTest, LinksAreOnlyWebAndMailAddressesWithAnEncodedSubject) {
    FServicesTableModel model(manager);
    Orvanta::String link;
    ASSERT_TRUE(model.getLink(FServicesTableModel::kWebsiteColumn, 1, link));
    EXPECT_STREQ(link.text(), "http://fake.example/page");
    ASSERT_TRUE(model.getLink(FServicesTableModel::kContactColumn, 1, link));
    EXPECT_STREQ(link.text(), "mailto:help@fake.example?subject=Plug%20%26%20Play");
    EXPECT_FALSE(model.getLink(FServicesTableModel::kNameColumn, 1, link));
    EXPECT_FALSE(model.getLink(FServicesTableModel::kWebsiteColumn, 5, link));

    FClassCache::setField(factory->info.url, "www.fake.example");
    FClassCache::setField(factory->info.email, "javascript:alert(1)");
    module->setFactoryInfo(factory->info);
    ASSERT_TRUE(model.getLink(FServicesTableModel::kWebsiteColumn, 1, link));
    EXPECT_STREQ(link.text(), "http://www.fake.example");
    EXPECT_FALSE(model.getLink(FServicesTableModel::kContactColumn, 1, link));
}

struct AddressCase {
    const char* text;
    bool web;
    bool mail;
};

void PrintTo(const AddressCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ServiceAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ServiceAddress, IsRecognised) {
    EXPECT_EQ(FServicesTableModel::isWebAddress(GetParam().text), GetParam().web) << GetParam().text;
    EXPECT_EQ(FServicesTableModel::isMailAddress(GetParam().text), GetParam().mail) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ServiceAddress,
    ::testing::Values(AddressCase{"http://a.example/x?y=1", true, false}, AddressCase{"HTTPS://a.example", true, false},
                      AddressCase{"www.a.example", true, false}, AddressCase{"http://", false, false},
                      AddressCase{"file:///etc/passwd", false, false}, AddressCase{"javascript:x()", false, false},
                      AddressCase{"http://a.example/ x", false, false}, AddressCase{"me@a.example", false, true},
                      AddressCase{"mailto:me@a.example", false, true}, AddressCase{"me@a.example?cc=x@y", false, false},
                      AddressCase{"@a.example", false, false}, AddressCase{"me@", false, false},
                      AddressCase{"me@a@b", false, false}, AddressCase{"", false, false}));

TEST_F(ServicesTableModelTest, SwitchingStartsAndStopsTheService) {
    FServicesTableModel model(manager);
    model.componentAt(0)->setAvailable(false);

    EXPECT_EQ(model.toggle(0), Toggle::kStarted);
    EXPECT_TRUE(model.isChecked(0));
    EXPECT_NE(manager.getService(kBuiltIn), nullptr);
    EXPECT_EQ(model.toggle(0), Toggle::kStopped);
    EXPECT_FALSE(model.isChecked(0));
    EXPECT_EQ(manager.getService(kBuiltIn), nullptr);

    int32 stored = -1;
    ASSERT_TRUE(FDefaultPool::instance().getInt("Components\\Category Service\\Available", "Built-in Service", stored));
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(model.toggle(9), Toggle::kNoRow);
}

TEST_F(ServicesTableModelTest, AFailedStartLeavesTheSwitchOff) {
    FServicesTableModel model(manager);
    model.componentAt(0)->setAvailable(false);
    gInitialize = kResultFalse;
    EXPECT_EQ(model.toggle(0), Toggle::kStartFailed);
    EXPECT_FALSE(model.isChecked(0));
    EXPECT_EQ(manager.getService(kBuiltIn), nullptr);
}

TEST_F(ServicesTableModelTest, AServiceRefusingToStopStaysOn) {
    FServicesTableModel model(manager);
    ASSERT_TRUE(manager.startServiceByClassID(kBuiltIn));
    gTerminate = kResultFalse;
    EXPECT_EQ(model.toggle(0), Toggle::kStopRefused);
    EXPECT_TRUE(model.isChecked(0));
    EXPECT_NE(manager.getService(kBuiltIn), nullptr);
    gTerminate = kResultOk;
}

TEST_F(ServicesTableModelTest, AServiceThatDoesNotRunJustGoesOff) {
    FServicesTableModel model(manager);
    EXPECT_TRUE(model.isChecked(1));
    EXPECT_EQ(model.toggle(1), Toggle::kStopped);
    EXPECT_FALSE(model.isChecked(1));
}

}  // namespace
