// Firing commands through the receiver chain: answers, the enabled state,
// the last-command record, key presses and requests from other threads.
#include "base/fmessenger.h"
#include "values/ucontroller.h"
#include "commands/gcommandmanager.h"
#include "commands/tests/commandtestkit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace {

using CommandFiring = CommandManagerTest;

TEST_F(CommandFiring, AnswersOfFireAndOfThePluginFace) {
    GCommand* taken = manager.getCommand("Test", "Taken", "Taken Title");
    GCommand* unknown = manager.getCommand("Other", "Nobody");
    GCommand* disabled = manager.getCommand("Test", "Off");
    disabled->setEnabled(false);
    Orvanta::IActionManager& face = manager;

    EXPECT_EQ(taken->fire(0), 1);
    EXPECT_EQ(face.fireCommand("Test", "Taken"), 0);
    EXPECT_EQ(unknown->fire(0), 0);
    EXPECT_EQ(face.fireCommand("Other", "Nobody"), 1);
    EXPECT_EQ(disabled->fire(0), -1);
    EXPECT_EQ(face.fireCommand("Test", "Off"), 4);
    taker.answer = -1;
    EXPECT_EQ(face.fireCommand("Test", "Taken"), 4);
    // An unregistered name still reaches the receiver that knows it.
    taker.answer = 1;
    EXPECT_EQ(face.fireCommand("Test", "Unregistered"), 0);
    EXPECT_EQ(manager.findCommand("Test", "Unregistered"), nullptr);

    EXPECT_EQ(taker.performed, (std::vector<std::string>{"Taken", "Taken", "Taken", "Unregistered"}));
    EXPECT_EQ(taker.titles.front(), "Taken Title");
}

TEST_F(CommandFiring, CanFireAsksTheChainWithoutPerforming) {
    GCommand* command = manager.getCommand("Test", "Ask");
    EXPECT_TRUE(command->canFire(nullptr));
    EXPECT_EQ(manager.canExecute("Test", "Ask"), 0);
    taker.possible = false;
    EXPECT_FALSE(command->canFire(nullptr));
    EXPECT_EQ(manager.canExecute("Test", "Ask"), 1);
    FMessage menuAsk("MenuCanSelect");
    EXPECT_EQ(command->receiveMessage(&menuAsk), -1);
    EXPECT_TRUE(taker.performed.empty());
}

TEST_F(CommandFiring, StandardAndPluginCommandsCannotBeDisabled) {
    struct Case {
        const char* category;
        const char* name;
        bool canBeDisabled;
    };
    const Case cases[] = {{"Edit", "Copy", false}, {"File", "Save As", false}, {"File", "Key Commands", false},
                          {"Edit", "Select All", true}, {"Test", "Plain", true}};
    for (const Case& c : cases) {
        GCommand* command = manager.getCommand(c.category, c.name);
        command->setEnabled(false);
        EXPECT_EQ(command->isEnabled(), !c.canBeDisabled) << c.name;
        command->setEnabled(true);
        EXPECT_TRUE(command->isEnabled());
    }
    EXPECT_EQ(manager.addCommand("Test", "FromPlugin"), 0);
    GCommand* added = manager.findCommand("Test", "FromPlugin");
    added->setEnabled(false);
    EXPECT_TRUE(added->isEnabled());
}

TEST_F(CommandFiring, FileCommandsAndKeyCommandsLeaveTheLastCommandAlone) {
    const char* category = nullptr;
    const char* name = nullptr;
    manager.getCommand("Test", "Remembered")->fire(0);
    manager.getCommand("File", "Open")->fire(0);
    manager.getCommand("Window", "Key Commands")->fire(0);
    ASSERT_EQ(manager.getLastCommand(&category, &name), 0);
    EXPECT_STREQ(category, "Test");
    EXPECT_STREQ(name, "Remembered");

    // A disabled command is still remembered.
    GCommand* off = manager.getCommand("Test", "Disabled");
    off->setEnabled(false);
    off->fire(0);
    manager.getLastCommand(&category, &name);
    EXPECT_STREQ(name, "Disabled");
}

TEST_F(CommandFiring, KeysFireTheirCommandWithThePressedKey) {
    manager.registerCommand("Test", "Save Copy", UKeyCode('s', 0, UKeyCode::kCommand));
    UKeyCode pressed('S', 0, UKeyCode::kCommand);
    EXPECT_EQ(manager.handleKey(pressed), 1);
    ASSERT_EQ(taker.keys.size(), 1u);
    EXPECT_EQ(taker.keys[0], int64(pressed.toInt()));

    EXPECT_EQ(manager.handleKey(UKeyCode(0, UKeyCode::kShiftKey, UKeyCode::kShift)), 0);
    EXPECT_EQ(manager.handleKey(UKeyCode('q', 0, UKeyCode::kCommand)), 0);
    // A key whose command went is swallowed.
    manager.addKeyCommand("Test", "Gone", UKeyCode(0, 40, 0));
    EXPECT_EQ(manager.handleKey(UKeyCode(0, 40, 0)), 1);
    // A disabled command consumes its key too.
    manager.registerCommand("Test", "Blocked", UKeyCode(0, 41, 0))->setEnabled(false);
    EXPECT_EQ(manager.handleKey(UKeyCode(0, 41, 0)), 1);
    EXPECT_EQ(taker.performed.size(), 1u);
}

TEST_F(CommandFiring, RequestsFromOtherThreadsFireByNameOnTheMainThread) {
    manager.getCommand("Test", "Remote");
    tresult answers[2] = {-9, -9};
    std::thread worker([&] {
        Orvanta::IActionManager& face = GCommandManager::instance();
        answers[0] = face.fireCommand("Test", "Remote");
        answers[1] = face.fireCommand("Test", "Removed");
    });
    worker.join();
    EXPECT_EQ(answers[0], 0);
    EXPECT_EQ(answers[1], 0);
    EXPECT_TRUE(taker.performed.empty());

    // The second command goes before the message arrives: it still fires by name.
    manager.getCommand("Test", "Removed");
    manager.removeCommand("Test", "Removed");
    FMessenger::instance()->dispatchPostedMessages();
    EXPECT_EQ(taker.performed, (std::vector<std::string>{"Remote", "Removed"}));
}

// Fires a command from inside the idle pass.
class IdleFirer : public CmObject {
public:
    int32 receiveMessage(FMessage* message) override {
        if (message->hasId("Idle") && !fired) answer = GCommandManager::instance().getCommand("Test", "Timer")->fire(0);
        fired = true;
        return 0;
    }
    bool fired = false;
    int32 answer = 0;
};

TEST_F(CommandFiring, AFireDuringTheIdlePassRunsInALaterStep) {
    UController controller(0);
    IdleFirer firer;
    controller.addIdleHandler(&firer);
    controller.onIdle();
    controller.removeIdleHandler(&firer);
    ASSERT_TRUE(firer.fired);
    EXPECT_EQ(firer.answer, 1);
    EXPECT_TRUE(taker.performed.empty());
    FMessenger::instance()->dispatchPostedMessages();  // the pass that is skipped
    FMessenger::instance()->dispatchPostedMessages();
    EXPECT_EQ(taker.performed, std::vector<std::string>{"Timer"});
}

TEST(CommandFiringFresh, LastCommandIsEmptyBeforeAnyFire) {
    // A fresh process: other tests of this program fire commands.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const char* category = nullptr;
            const char* name = nullptr;
            Orvanta::IActionManager& face = GCommandManager::instance();
            bool empty = face.getLastCommand(&category, &name) == 1 && *category == 0;
            bool refused = face.getLastCommand(nullptr, &name) == 2;
            std::exit(empty && refused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
