// The host context: made the service manager's host context by the start-up
// list, and the way plug-ins create the messenger, messages and the
// dependency objects by identifier.
#include "windows/uplugincontext.h"

#include "base/fmessage.h"
#include "base/fmessenger.h"
#include "base/imessage.h"
#include "base/imessenger.h"
#include "services/finitializer.h"
#include "services/fplugdependencies.h"
#include "services/fservicemanager.h"

#include <gtest/gtest.h>

namespace {

Orvanta::IHostClasses* hostClassesOf(Orvanta::FUnknown* context) {
    void* face = nullptr;
    if (!context || context->queryInterface(Orvanta::IHostClasses::iid.toTUID(), &face) != kResultOk) return nullptr;
    return static_cast<Orvanta::IHostClasses*>(face);
}

class PluginContext : public testing::Test {
protected:
    // What the application's start-up does.
    static void SetUpTestSuite() {
        runDeferredRegistrations();
        FInitializer::runAll();
    }
};

TEST_F(PluginContext, TheStartUpListMakesItTheServicesHostContext) {
    EXPECT_EQ(FServiceManager::getHostContext(), static_cast<Orvanta::FUnknown*>(UPluginContext::instance()));
}

TEST_F(PluginContext, AnswersItsInterfacesAndIsNotCounted) {
    UPluginContext* context = UPluginContext::instance();
    EXPECT_EQ(hostClassesOf(context), static_cast<Orvanta::IHostClasses*>(context));
    void* face = &face;
    EXPECT_EQ(context->queryInterface(Orvanta::IMessenger::iid.toTUID(), &face), kNoInterface);
    EXPECT_EQ(face, nullptr);
    EXPECT_EQ(context->addRef(), 1);
    EXPECT_EQ(context->release(), 1);
}

TEST_F(PluginContext, PlugInsObtainTheMessengerNewMessagesAndTheDependencies) {
    Orvanta::IHostClasses* hostClasses = hostClassesOf(FServiceManager::getHostContext());
    ASSERT_NE(hostClasses, nullptr);

    void* made = nullptr;
    ASSERT_EQ(hostClasses->createInstance(Orvanta::IMessenger::iid.toTUID(), &made), kResultOk);
    EXPECT_EQ(made, static_cast<Orvanta::IMessenger*>(FMessenger::instance()));
    static_cast<Orvanta::IMessenger*>(made)->release();

    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(hostClasses->createInstance(Orvanta::IMessage::iid.toTUID(), &first), kResultOk);
    ASSERT_EQ(hostClasses->createInstance(Orvanta::IMessage::iid.toTUID(), &second), kResultOk);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(static_cast<Orvanta::IMessage*>(first)->release(), 0);
    EXPECT_EQ(static_cast<Orvanta::IMessage*>(second)->release(), 0);

    ASSERT_EQ(hostClasses->createInstance(Orvanta::IUpdateHandler::iid.toTUID(), &made), kResultOk);
    EXPECT_NE(made, nullptr);
    static_cast<Orvanta::FUnknown*>(made)->release();

    made = &made;
    EXPECT_EQ(hostClasses->createInstance(Orvanta::FUID(0x0BADC0DE, 0, 0, 0).toTUID(), &made), kResultFalse);
    EXPECT_EQ(made, nullptr);
}

}  // namespace
