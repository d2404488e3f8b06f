// FController: one count for the controller and the object, one place for
// messages, and its values offered to plug-ins through IHostController.
#include "base/fmessage.h"
#include "services/uvalue.h"
#include "values/fcontroller.h"

#include <gtest/gtest.h>

namespace {

class PanelController : public FController {
public:
    ~PanelController() override { *destroyed = true; }
    explicit PanelController(bool* destroyed) : destroyed(destroyed) { volume.setIntValue(1); }

    UValue* getValue(const char* name) override { return std::string(name) == "volume" ? &volume : nullptr; }
    int32 receiveMessage(FMessage* message) override { return message->hasId("Ping") ? 5 : 0; }

    UValue volume;
    bool* destroyed;
};

TEST(HostController, RetainAndReleaseCountTheObject) {
    bool destroyed = false;
    auto* panel = new PanelController(&destroyed);
    IController* controller = panel;
    controller->retain();
    EXPECT_EQ(panel->getRefCount(), 2);
    controller->release();
    EXPECT_EQ(controller->getObject(), panel);
    EXPECT_STREQ(controller->getObject()->getClassName(), "FController");
    EXPECT_TRUE(panel->isTypeOf("CmObject"));
    EXPECT_FALSE(panel->isExactType("CmObject"));
    controller->release();
    EXPECT_TRUE(destroyed);
}

TEST(HostController, MessagesReachTheObjectsHandler) {
    bool destroyed = false;
    auto* panel = new PanelController(&destroyed);
    auto* ping = new FMessage("Ping");
    EXPECT_EQ(static_cast<IController*>(panel)->receiveMessage(ping), 5);
    EXPECT_EQ(static_cast<CmObject*>(panel)->receiveMessage(ping), 5);
    ping->release();
    panel->decRef();
}

TEST(HostController, PlugInsReachItsValues) {
    bool destroyed = false;
    auto* panel = new PanelController(&destroyed);
    void* face = nullptr;
    ASSERT_EQ(panel->queryInterface(Orvanta::IHostController::iid.toTUID(), &face), kResultOk);
    auto* host = static_cast<Orvanta::IHostController*>(face);
    EXPECT_EQ(panel->getRefCount(), 2);

    Orvanta::FUnknown* value = host->getPlugValue("volume");
    ASSERT_NE(value, nullptr);
    void* valueFace = nullptr;
    ASSERT_EQ(value->queryInterface(Orvanta::IValue2::iid.toTUID(), &valueFace), kResultOk);
    EXPECT_EQ(static_cast<Orvanta::IValue2*>(valueFace)->getValue(), 1);
    static_cast<Orvanta::IValue2*>(valueFace)->release();
    value->release();
    EXPECT_EQ(host->getPlugValue("gain"), nullptr);

    void* again = nullptr;
    ASSERT_EQ(host->queryInterface(Orvanta::IHostController::iid.toTUID(), &again), kResultOk);
    EXPECT_EQ(again, face);
    host->release();
    host->release();
    EXPECT_FALSE(destroyed);
    panel->decRef();
    EXPECT_TRUE(destroyed);
}

}  // namespace
