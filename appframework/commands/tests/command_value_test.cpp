// A dialog value can stand for a registered command.
#include "commands/gcommandmanager.h"
#include "layout/uvaluecontainer.h"
#include "services/uvalue.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandValue, TargetsTheRegisteredCommandOrNothing) {
    GCommand* start = GCommandManager::instance().getCommand("Transport", "Start", nullptr);
    EXPECT_EQ(GCommandManager::instance().getCommand("Transport", "Start", "Other"), start);
    EXPECT_STREQ(start->getTitle(), "Start");
    EXPECT_EQ(GCommandManager::instance().findCommand("Transport", "start"), nullptr);

    UValueContainer container;
    EXPECT_EQ(container.addCommandValue("Transport", "Start", "start")->getTarget(), start);
    EXPECT_EQ(container.addCommandValue("Transport", "Stop", "stop")->getTarget(), nullptr);
    EXPECT_EQ(container.getValueByName("start")->getTag(), 0);
}

}  // namespace

#include "commands/gcommandvalue.h"

namespace {

// The command hears the user's changes.
class CountingCommand : public GCommand {
public:
    CountingCommand() : GCommand("Edit", "Count", nullptr) {}
    void update(CmObject*, int32) override { ++fired; }
    int fired = 0;
};

TEST(CommandValue, AUserChangeFiresTheCommandAndAnUnknownOneReachesNobody) {
    CountingCommand command;
    GCommandValue value(&command);
    EXPECT_EQ(value.getCommand(), &command);
    value.applyIntValue(1);
    EXPECT_EQ(command.fired, 1);
    value.setIntValue(0);  // a program change: no command
    EXPECT_EQ(command.fired, 1);

    GCommandValue unknown("Nowhere", "Nothing");
    EXPECT_EQ(unknown.getTarget(), nullptr);
    EXPECT_EQ(unknown.getCommand(), nullptr);
    unknown.applyIntValue(1);
    EXPECT_TRUE(unknown.isTypeOf("UValue"));
}

}  // namespace
