// The command system as plug-ins reach it: the host-class query, the
// fifteen operations' answers and the handlers that join the receiver chain.
#include "commands/gcommandmanager.h"
#include "commands/tests/commandtestkit.h"
#include "storage/hostclasses.h"

#include <gtest/gtest.h>

namespace {

// A plug-in's handler: answers interpret with a fixed code and counts its owners.
class PlugHandler : public Orvanta::IActionHandler, public Orvanta::IEditorActionHandler {
public:
    explicit PlugHandler(tresult answer, bool editor = false) : answer(answer), editor(editor) {}

    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        if (editor && Orvanta::IEditorActionHandler::iid.matches(id)) {
            ++owners;
            *obj = static_cast<Orvanta::IEditorActionHandler*>(this);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return ++owners; }
    int32 release() override { return --owners; }
    tresult interpret(const char* category, const char* name, bool checkOnly) override {
        calls.push_back(std::string(category) + "/" + name + (checkOnly ? "?" : ""));
        return answer;
    }
    tresult canInterpret(const char*, const char* name) override { return std::string(name) == "Mine" ? 0 : 1; }

    tresult answer;
    bool editor;
    int32 owners = 1;
    std::vector<std::string> calls;
};

using ActionManager = CommandManagerTest;

TEST_F(ActionManager, ListsCategoriesAndCommandsWithCheckedArguments) {
    Orvanta::IActionManager& face = manager;
    manager.getCommand("Test", "First", "First Title");
    manager.getCommand("Test", "Second");
    int32 test = face.indexOfCategory("Test");
    ASSERT_GE(test, 0);
    const char* text = "unset";
    EXPECT_EQ(face.getCategoryName(test, &text), 0);
    EXPECT_STREQ(text, "Test");
    EXPECT_EQ(face.getCategoryName(test, nullptr), 2);
    EXPECT_EQ(face.getCategoryName(face.getCategoryCount(), &text), 2);
    EXPECT_EQ(face.getCategoryTitle(-1, &text), 2);
    EXPECT_EQ(face.getCommandCount(test), 2);
    EXPECT_EQ(face.getCommandCount(99), -1);
    EXPECT_EQ(face.getCommandTitle(test, 0, &text), 0);
    EXPECT_STREQ(text, "First Title");
    EXPECT_EQ(face.getCommandName(test, 2, &text), 2);
    EXPECT_EQ(face.getCommandName(test, 1, nullptr), 2);
    EXPECT_EQ(face.indexOfCommand(test, "Second"), 1);
    EXPECT_EQ(face.indexOfCommand(test, "Third"), -1);
    EXPECT_EQ(face.indexOfCommand(test, nullptr), 2);
    EXPECT_EQ(face.indexOfCommand(99, "Second"), 2);
    EXPECT_EQ(face.indexOfCategory("Unknown"), -1);
    EXPECT_EQ(face.removeCommand("Test", "Second"), 0);
    EXPECT_EQ(face.getCommandCount(test), 1);
}

TEST_F(ActionManager, IsOfferedAsAHostClassWithoutAddingAReference) {
    void* face = nullptr;
    ASSERT_EQ(manager.queryInterface(Orvanta::IActionManager::iid.toTUID(), &face), kResultOk);
    EXPECT_EQ(face, static_cast<Orvanta::IActionManager*>(&manager));
    manager.release();
    // The application object runs the deferred registrations; here by hand.
    runDeferredRegistrations();
    EXPECT_EQ(FHostClasses::createObject(Orvanta::IActionManager::iid.toTUID()),
              static_cast<Orvanta::IActionManager*>(&manager));
}

TEST_F(ActionManager, HandlerAnswersMapOntoTheChain) {
    struct Case {
        tresult handlerAnswer;
        int32 fireAnswer;
    };
    const Case cases[] = {{0, 1}, {4, -1}, {1, 0}, {7, 0}};
    for (const Case& c : cases) {
        PlugHandler handler(c.handlerAnswer);
        ASSERT_EQ(manager.addActionHandler(&handler), 0);
        EXPECT_EQ(handler.owners, 2);
        EXPECT_EQ(manager.getCommand("Plug", "Do")->fire(0), c.fireAnswer);
        EXPECT_EQ(manager.getCommand("Plug", "Do")->canFire(nullptr), c.fireAnswer == 1);
        EXPECT_EQ(handler.calls, (std::vector<std::string>{"Plug/Do", "Plug/Do?"}));
        EXPECT_EQ(manager.removeActionHandler(&handler), 0);
        EXPECT_EQ(handler.owners, 1);
    }
}

TEST_F(ActionManager, AddingTwiceGivesTwoReceiversAndRemovingTakesTheFirst) {
    PlugHandler handler(1);
    std::size_t before = manager.getProcessors().size();
    manager.addActionHandler(&handler);
    CmObject* first = manager.getProcessors().back();
    manager.addActionHandler(&handler);
    EXPECT_EQ(manager.getProcessors().size(), before + 2);
    EXPECT_EQ(handler.owners, 3);
    EXPECT_EQ(manager.removeActionHandler(&handler), 0);
    EXPECT_EQ(std::count(manager.getProcessors().begin(), manager.getProcessors().end(), first), 0);
    EXPECT_EQ(manager.removeActionHandler(&handler), 0);
    EXPECT_EQ(manager.removeActionHandler(&handler), 1);
    EXPECT_EQ(handler.owners, 1);
}

TEST_F(ActionManager, DispatchToEditorGoesToTheHandlerWhoseEditorTakesIt) {
    PlugHandler other(1);  // no editor part
    PlugHandler mine(0, true);
    manager.addActionHandler(&other);
    manager.addActionHandler(&mine);
    GAction action("Plug", "Mine");
    FMessage message("Interpret");
    message.putObject("Action", &action, FMessage::kReferTo);
    EXPECT_EQ(manager.dispatchToEditor(&message), 1);
    EXPECT_TRUE(other.calls.empty());
    EXPECT_EQ(mine.calls, std::vector<std::string>{"Plug/Mine"});
    FMessage withoutAction("Interpret");
    EXPECT_EQ(manager.dispatchToEditor(&withoutAction), 0);
    manager.removeActionHandler(&other);
    manager.removeActionHandler(&mine);
    EXPECT_EQ(mine.owners, 1);
}

TEST_F(ActionManager, AlternateKeySetAnswersOnlyOnceItsHookIsThere) {
    GCommand* toggle = manager.getCommand("Key Commands", "Toggle Alternate Key Commands");
    EXPECT_EQ(toggle->fire(0), 0);
    GCommandManager::setAlternateKeysHook([](GCommandManager&) { return true; });
    EXPECT_TRUE(toggle->canFire(nullptr));
    EXPECT_EQ(toggle->fire(0), 1);
    GCommandManager::setAlternateKeysHook([](GCommandManager&) { return false; });
    EXPECT_EQ(toggle->fire(0), -1);
    GCommandManager::setAlternateKeysHook(nullptr);
}

}  // namespace
